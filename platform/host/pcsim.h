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

// A console whose keys come from `keys` as from a pipe (one byte per key
// poll, lines for the numeric questions) and whose output is collected.
void UseStringConsole(const std::string& keys);
std::string ConsoleOutput();

// Every interrupt the program raised, in order (the first 262144 of them).
const std::vector<CallRecord>& CallLog();
void ClearCallLog();

// The BIOS keyboard buffer, oldest keystroke first.
std::vector<uint16_t> KeyboardBufferWords();

// The display: 80 x 25 text (mode 0003h), a text mode of the profile set
// through 4F02h (its columns and rows), or a VBE graphics mode.
bool DisplayIsGraphics();
uint16_t DisplayMode();
int DisplayWidth();
int DisplayHeight();
int DisplayBitsPerPixel();     // 0 in text mode
uint32_t Pixel(int x, int y);  // 0 outside the frame buffer and in text mode
std::size_t LitPixelCount();   // pixels of the frame buffer that are not 0

// The mode in force on the Video7 adapter (0 when the machine has none).
uint8_t Video7CurrentMode();

// Real-mode memory by linear address (wrapping at 1 MiB).
uint8_t MemoryByte(uint32_t linear);
void SetMemoryByte(uint32_t linear, uint8_t value);

// What the host programs report on standard error at exit.
// "SET MODE18=105<Enter> [1F53 ... 1C0D]", empty when the buffer is empty.
std::string KeyboardBufferReport();
// "text 80x25", "mode 0108 text 80x60" (a text mode of the profile) or
// "mode 0105 1024x768x8".
std::string DisplayReport();

}  // namespace pcsim
