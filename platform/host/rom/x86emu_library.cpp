#include "platform/host/rom/x86emu_library.h"

#include <stdexcept>

#include "platform/host/base/shared_library.h"

namespace pcsim {
namespace {

constexpr const char* LibraryName = "libx86emu.so.3";

X86EmuLibrary Load() {
  std::string fault;
  void* library = OpenSharedLibrary(LibraryName, fault);
  if (library == nullptr) {
    throw std::runtime_error("the x86 emulator cannot be loaded (" + fault +
                             "); install the Debian package libx86emu3");
  }
  X86EmuLibrary f;
  auto resolve = [&](const char* symbol, auto& function) {
    return ResolveSharedSymbol(library, LibraryName, symbol, function, fault);
  };
  bool resolved = resolve("x86emu_new", f.New) && resolve("x86emu_done", f.Done) &&
                  resolve("x86emu_run", f.Run) && resolve("x86emu_stop", f.Stop) &&
                  resolve("x86emu_set_memio_handler", f.SetMemioHandler) &&
                  resolve("x86emu_set_intr_handler", f.SetIntrHandler) &&
                  resolve("x86emu_set_seg_register", f.SetSegRegister);
  if (!resolved) throw std::runtime_error("the x86 emulator " + fault);
  return f;
}

}  // namespace

const X86EmuLibrary& LoadX86EmuLibrary() {
  static const X86EmuLibrary Library = Load();
  return Library;
}

}  // namespace pcsim
