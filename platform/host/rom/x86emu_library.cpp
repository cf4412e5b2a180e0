/*
 * Loads the x86 emulator library at run time and hands out its functions as one table, which is
 * given to callers only if every symbol was found.
 */
#include "platform/host/rom/x86emu_library.h"

#include "platform/host/base/shared_library.h"

namespace pcsim {
namespace {

constexpr SharedLibraryName X86EmuName = {"libx86emu.so.3", "the x86 emulator", "libx86emu3"};

// Keeps the outcome of the one attempt, so a failure can be reported again on later calls.
struct LoadedX86Emu {
  X86EmuLibrary functions;
  std::string fault;
  bool loaded = false;
};

LoadedX86Emu LoadX86Emu() {
  LoadedX86Emu x86emu;
  void* library = OpenSharedLibrary(X86EmuName, x86emu.fault);
  if (library == nullptr) return x86emu;
  X86EmuLibrary& f = x86emu.functions;
  auto resolve = [&](const char* symbol, auto& function) {
    return ResolveSharedSymbol(library, X86EmuName, symbol, function, x86emu.fault);
  };
  // The chain stops at the first symbol that fails, so no later lookup runs after the fault is
  // set.
  x86emu.loaded = resolve("x86emu_new", f.New) && resolve("x86emu_done", f.Done) &&
                  resolve("x86emu_run", f.Run) && resolve("x86emu_stop", f.Stop) &&
                  resolve("x86emu_set_memio_handler", f.SetMemioHandler) &&
                  resolve("x86emu_set_intr_handler", f.SetIntrHandler) &&
                  resolve("x86emu_set_code_handler", f.SetCodeHandler) &&
                  resolve("x86emu_set_seg_register", f.SetSegRegister);
  return x86emu;
}

}  // namespace

const X86EmuLibrary* LoadX86EmuLibrary(std::string& fault) {
  // Initialised once, even with several threads calling; a failed load is remembered too and not
  // tried again.
  static const LoadedX86Emu X86Emu = LoadX86Emu();
  if (!X86Emu.loaded) {
    fault = X86Emu.fault;
    return nullptr;
  }
  return &X86Emu.functions;
}

}  // namespace pcsim
