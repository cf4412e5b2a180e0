// Where the VBE items of a profile lie: the items of the placement's layout
// back to back from `start`, the others where they live (a home of their
// own, or the mode list inside the caller's buffer at `buffer`).
// The simulated BIOS and the DOS fixture's profile packer both lay the
// items out through this one function.
#pragma once

#include <array>
#include <cstddef>

#include "platform/host/profile/machine_profile.h"

namespace pcsim {

// The caller's 512-byte buffer for 4F00h: the controller block with its
// reserved area from 22h, where some BIOSes build the mode list, and the
// OEM data area of 256 bytes from 100h.
constexpr std::size_t CallerBufferBytes = 512;
constexpr std::size_t ReservedAreaOffset = 0x22;
constexpr std::size_t OemDataAreaOffset = 0x100;
constexpr std::size_t OemDataAreaBytes = 256;
// What a far pointer reaches without leaving its segment.
constexpr std::size_t SegmentBytes = 0x10000;

// The bytes of the items laid out back to back.
std::size_t VbeLaidOutBytes(const VbeProfile& vbe);

// Where the mode list's room in the caller's buffer ends: at the OEM data
// area with the "buffer" placement, where the texts begin, else at the
// buffer's end.
constexpr std::size_t ModeListRoomEnd(VbePlacement placement) {
  return placement == VbePlacement::Buffer ? OemDataAreaOffset : CallerBufferBytes;
}

constexpr bool IsControllerBlockSize(std::size_t bytes) {
  return bytes == 256 || bytes == 512;
}

using VbeItemAddresses = std::array<FarAddress, VbeItemCount>;

VbeItemAddresses LayVbeItemsOut(const VbeProfile& vbe, FarAddress start, FarAddress buffer);

}  // namespace pcsim
