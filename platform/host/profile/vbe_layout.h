// Where the VBE items of a profile lie: the items without a home of their
// own back to back from the placement's start, the others at their homes.
// The simulated BIOS and the DOS fixture's profile packer both lay the
// items out through this one function.
#pragma once

#include <array>

#include "platform/host/profile/machine_profile.h"

namespace pcsim {

using VbeItemAddresses = std::array<FarAddress, VbeItemCount>;

VbeItemAddresses LayVbeItemsOut(const VbeProfile& vbe, FarAddress start);

}  // namespace pcsim
