// A capture's ROM asked what its answers give, for pcsim check: the two
// machines in turn on the same PC, each asked the same into the same buffer.
#pragma once

#include <string>

#include "platform/host/profile/machine_profile.h"

namespace pcsim {

// Lines saying where the ROM's 4F00h block and each mode's 4F01h block
// differ from the profile's answers (a profile that holds no ROM: none).
// Leaves the machine stopped on the ROM.
std::string RomBesideAnswers(const MachineProfile& profile, const std::string& source);

}  // namespace pcsim
