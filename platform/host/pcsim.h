// The simulated PC, seen from the unit tests of the programs' logic: start
// a machine from a profile, give the program its command line and keys,
// then look at what it did (calls, memory, display, keyboard buffer,
// console output).
//
// Every end of the program throws instead of ending the test process:
// ExitProgram throws ProgramExit{code} (an "Overflow" stop gives code 6),
// and a stop of the machine itself (the keys ran out while the program
// waited for one, real-mode memory used up) throws std::runtime_error. The
// logic is compiled with -fno-exceptions, but gcc still gives its code the
// unwind tables that let such an exception pass through it (the tests of
// the console check this); only destructors in the logic's frames would be
// skipped, and its types (Text, RegisterSet, RealModeBuffer) have none.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/registers.h"  // RegisterSet
// The parts' own views the tests look through as well: the keyboard
// buffer, the Video7 mode, the display, and the string console
// (UseStringConsole, ConsoleOutput).
#include "platform/host/bios/keyboard_bios.h"
#include "platform/host/bios/video7_bios.h"
#include "platform/host/console/console.h"
#include "platform/host/hardware/display.h"

namespace pcsim {

struct CallRecord {
  uint8_t vector = 0;
  RegisterSet in;   // the registers as loaded
  RegisterSet out;  // the registers afterwards
};

struct ProgramExit {
  int code = 0;
};

// Starts a fresh machine: memory cleared and laid out from the profile,
// empty command tail, unused real-mode arena, empty call log and keyboard
// buffer, text display, a string console without keys. A bad profile
// throws std::runtime_error naming the fault (and leaves the machine as it
// was). Buffers that the logic keeps in static storage keep the addresses
// they were given by an earlier machine.
void StartMachine(const std::string& profileJson);
void StartBuiltinMachine(const std::string& name);  // "default", "vga", ...
// A plain PC whose video BIOS is the option ROM image in `romPath`, run in
// an x86 emulator; a bad image, or a ROM that does not initialise, throws
// std::runtime_error naming the file and the fault.
void StartRomMachine(const std::string& romPath);

// The command tail exactly ("" or " 101h"); over 126 bytes throws.
void SetCommandTail(const std::string& tail);

// Every interrupt the program raised, in order (the first 262144 of them).
const std::vector<CallRecord>& CallLog();
void ClearCallLog();

// Real-mode memory by linear address (wrapping at 1 MiB).
uint8_t MemoryByte(uint32_t linear);
void SetMemoryByte(uint32_t linear, uint8_t value);

}  // namespace pcsim
