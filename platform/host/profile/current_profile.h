// The profile the simulated PC was started from, which every part of it
// consults (the machine's start puts it in force, machine.h).
#pragma once

#include "platform/host/profile/machine_profile.h"

namespace pcsim {

const MachineProfile& CurrentProfile();
// Taken over, not copied, when the caller hands over a temporary.
void PutProfileInForce(MachineProfile profile);

}  // namespace pcsim
