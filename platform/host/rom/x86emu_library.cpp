#include "platform/host/rom/x86emu_library.h"

#include <dlfcn.h>

#include <stdexcept>

namespace pcsim {
namespace {

constexpr const char* LibraryName = "libx86emu.so.3";

template <typename Function>
void Resolve(void* library, const char* name, Function& function) {
  void* symbol = dlsym(library, name);
  if (symbol == nullptr) {
    throw std::runtime_error(std::string("the x86 emulator ") + LibraryName + " has no " + name);
  }
  function = reinterpret_cast<Function>(symbol);
}

X86EmuLibrary Load() {
  void* library = dlopen(LibraryName, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    const char* fault = dlerror();
    throw std::runtime_error(std::string("the x86 emulator cannot be loaded (") +
                             (fault == nullptr ? LibraryName : fault) +
                             "); install the Debian package libx86emu3");
  }
  // The library stays loaded for the rest of the process.
  X86EmuLibrary functions;
  Resolve(library, "x86emu_new", functions.New);
  Resolve(library, "x86emu_done", functions.Done);
  Resolve(library, "x86emu_run", functions.Run);
  Resolve(library, "x86emu_stop", functions.Stop);
  Resolve(library, "x86emu_set_memio_handler", functions.SetMemioHandler);
  Resolve(library, "x86emu_set_intr_handler", functions.SetIntrHandler);
  Resolve(library, "x86emu_set_seg_register", functions.SetSegRegister);
  return functions;
}

}  // namespace

const X86EmuLibrary& LoadX86EmuLibrary() {
  static const X86EmuLibrary Library = Load();
  return Library;
}

}  // namespace pcsim
