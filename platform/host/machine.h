// The simulated PC as a whole: the profile it was started from, the start
// that resets every part of it, and the program's command tail and memory
// as the tests set and read them.
#pragma once

#include <cstdint>
#include <string>

#include "platform/host/profile/current_profile.h"

namespace pcsim {

// Resets every part of the PC for a run on `profile` (taken over, not
// copied, when the caller hands over a temporary), after putting it in
// force (CurrentProfile, profile/current_profile.h).
void StartMachineWith(MachineProfile profile);
// What PCSIM_MACHINE names: "rom:FILE" (a video option ROM run in the
// emulator, see StartRomMachine; "rom:CAPTURE.json" the ROM a capture
// holds), a built-in profile or a profile file
// ("" is "default"). A fault throws std::runtime_error naming it.
constexpr const char* RomMachinePrefix = "rom:";
void StartNamedMachine(const std::string& machine);

// Starts a fresh machine: memory cleared and laid out from the profile,
// empty command tail, unused real-mode arena, empty call log and keyboard
// buffer, text display, a string console without keys. A bad profile
// throws std::runtime_error naming the fault (and leaves the machine as it
// was). Buffers that the logic keeps in static storage keep the addresses
// they were given by an earlier machine.
void StartMachine(const std::string& profileJson);
void StartBuiltinMachine(const std::string& name);  // "default", "vga", ...
// A plain PC whose video BIOS is the option ROM image in `romPath`, run in
// an x86 emulator; a path ending in ".json" is a capture, whose saved ROM
// runs (a line on standard error when it no longer adds up). A bad image,
// or a ROM that does not initialise, throws std::runtime_error naming the
// file and the fault.
void StartRomMachine(const std::string& romPath);

// The command tail exactly ("" or " 101h"); over 126 bytes throws.
void SetCommandTail(const std::string& tail);

// Real-mode memory by linear address (wrapping at 1 MiB).
uint8_t MemoryByte(uint32_t linear);
void SetMemoryByte(uint32_t linear, uint8_t value);

}  // namespace pcsim
