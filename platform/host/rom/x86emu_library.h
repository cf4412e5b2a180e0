// The x86 emulator library, loaded only when a ROM machine is asked for, so
// the programs on ordinary machines start without it.
#pragma once

#include <x86emu.h>

#include <string>

namespace pcsim {

// Each member holds a library function and is named as a function.
// NOLINTBEGIN(readability-identifier-naming)
struct X86EmuLibrary {
  decltype(&x86emu_new) New = nullptr;
  decltype(&x86emu_done) Done = nullptr;
  decltype(&x86emu_run) Run = nullptr;
  decltype(&x86emu_stop) Stop = nullptr;
  decltype(&x86emu_set_memio_handler) SetMemioHandler = nullptr;
  decltype(&x86emu_set_intr_handler) SetIntrHandler = nullptr;
  decltype(&x86emu_set_code_handler) SetCodeHandler = nullptr;
  decltype(&x86emu_set_seg_register) SetSegRegister = nullptr;
};
// NOLINTEND(readability-identifier-naming)

// The library's functions, or null with `fault` naming what went wrong
// (base/shared_library.h); the first call loads it, and it stays loaded.
const X86EmuLibrary* LoadX86EmuLibrary(std::string& fault);

}  // namespace pcsim
