// Where the VBE items of a profile lie: the items of the placement's layout
// back to back from `start`, the others where they live (a home of their
// own, or the mode list inside the caller's buffer at `buffer`).
// The simulated BIOS and the DOS fixture's profile packer both lay the
// items out through this one function.
#pragma once

#include <array>

#include "platform/host/profile/machine_profile.h"

namespace pcsim {

using VbeItemAddresses = std::array<FarAddress, VbeItemCount>;

VbeItemAddresses LayVbeItemsOut(const VbeProfile& vbe, FarAddress start, FarAddress buffer);

}  // namespace pcsim
