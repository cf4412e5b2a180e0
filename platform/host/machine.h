// The simulated PC as a whole: the profile it was started from, and the
// start that resets every part of it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/host/profile/machine_profile.h"

namespace pcsim {

const MachineProfile& CurrentProfile();
// Resets every part of the PC for a run on `profile` (taken over, not
// copied, when the caller hands over a temporary).
void StartMachineWith(MachineProfile profile);
// What PCSIM_MACHINE names: "rom:FILE" (a video option ROM run in the
// emulator, see StartRomMachine), a built-in profile or a profile file
// ("" is "default"). A fault throws std::runtime_error naming it.
constexpr const char* RomMachinePrefix = "rom:";
void StartNamedMachine(const std::string& machine);

// Each part's own reset, called by StartMachineWith after memory is
// cleared and the profile is in force (the program's memory has its own,
// in program_memory.h).
void ResetCallLog();         // interrupts.cpp
void ResetDisplay();         // display.cpp
void ResetKeyboardBuffer();  // keyboard_bios.cpp
void PlaceKeyboardRing();    // keyboard_bios.cpp: the ring's bounds in the BIOS data area
void ResetVideo7();          // video7_bios.cpp
void PlaceVbeItems();        // vbe_bios.cpp: the "rom" layout and the items with homes

}  // namespace pcsim
