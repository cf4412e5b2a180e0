// Where the VBE items of a profile lie: the items of the placement's layout
// back to back from `start`, the others where they live (a home of their
// own, or the mode list inside the caller's buffer at `buffer`).
// The simulated BIOS and the DOS fixture's profile packer both lay the
// items out through this one function.
#pragma once

#include <array>
#include <cstddef>

#include "common/vbe_blocks.h"
#include "platform/host/profile/machine_profile.h"

namespace pcsim {

// What a far pointer reaches without leaving its segment.
constexpr std::size_t SegmentBytes = 0x10000;

// The bytes of the items laid out back to back.
std::size_t VbeLaidOutBytes(const VbeProfile& vbe);

// Where the mode list's room in the caller's buffer ends: at the OEM data
// area with the "buffer" placement, where the texts begin, else at the
// buffer's end.
constexpr std::size_t ModeListRoomEnd(VbePlacement placement) {
  return placement == VbePlacement::Buffer ? controller_block::OemDataArea
                                           : controller_block::Bytes;
}

constexpr bool IsControllerBlockSize(std::size_t bytes) {
  return bytes == controller_block::VbeOneBytes || bytes == controller_block::Bytes;
}

using VbeItemAddresses = std::array<FarAddress, VbeItemCount>;

VbeItemAddresses LayVbeItemsOut(const VbeProfile& vbe, FarAddress start, FarAddress buffer);

}  // namespace pcsim
