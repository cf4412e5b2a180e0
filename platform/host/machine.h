// The simulated PC as a whole: the profile it was started from, and the
// start that resets every part of it.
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
// emulator, see StartRomMachine), a built-in profile or a profile file
// ("" is "default"). A fault throws std::runtime_error naming it.
constexpr const char* RomMachinePrefix = "rom:";
void StartNamedMachine(const std::string& machine);

}  // namespace pcsim
