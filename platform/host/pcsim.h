// The simulated PC, seen from the unit tests of the programs' logic: start
// a machine from a profile, give the program its command line and keys,
// then look at what it did (calls, memory, display, keyboard buffer,
// console output).
//
// The parts of a program that can end it (ExitProgram, an "Overflow" stop,
// the keys running out while the program waits for one, real-mode memory
// used up) run inside RunToEnd, which gives back how they ended.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "common/registers.h"  // RegisterSet
// The parts' own views the tests look through as well: the keyboard
// buffer, the Video7 mode, the display, and the string console
// (UseStringConsole, ConsoleOutput).
#include "platform/host/bios/keyboard_bios.h"
#include "platform/host/bios/video7_bios.h"
#include "platform/host/console/console_device.h"
#include "platform/host/hardware/display.h"

namespace pcsim {

struct CallRecord {
  uint8_t vector = 0;
  RegisterSet in;   // the registers as loaded
  RegisterSet out;  // the registers afterwards
};

// How a part of the program came to its end.
struct RunEnd {
  enum Way { Returned, Exited, Stopped };
  Way way = Returned;
  int code = 0;      // ExitProgram's code, or the stop's (3 when the keys ran out)
  std::string stop;  // what a stop of the machine says
};

// Runs `part(context)`; see RunToEnd.
RunEnd RunPart(void (*part)(void*), void* context);

// Runs `function(arguments...)` until it returns or the program ends, and
// says which. `function` is the programs' logic or a platform function
// (common/platform.h). An end comes back here by longjmp, past the frames
// of the logic and of the platform function it ended in, and of this
// call: none of them may hold anything with a destructor to run. The
// logic holds only plain data (tools/check-freestanding-includes.sh holds
// it to that), a platform function ends a run only when its own objects
// are gone (base/program_stop.h), and the parameters are checked here.
template <typename Result, typename... Parameters, typename... Arguments>
RunEnd RunToEnd(Result (*function)(Parameters...), Arguments&&... arguments) {
  static_assert((std::is_trivially_destructible_v<std::decay_t<Parameters>> && ...),
                "a parameter an end would jump over must have no destructor");
  auto call = [&] { static_cast<void>(function(std::forward<Arguments>(arguments)...)); };
  using Call = decltype(call);
  return RunPart([](void* context) { (*static_cast<Call*>(context))(); }, &call);
}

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
