// The head of the VBE controller block, the fields a profile gives directly.
// The simulated BIOS writes it into the caller's buffer on 4F00h, and the
// DOS fixture's profile packer packs the same bytes for the fixture to copy.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/vbe_blocks.h"
#include "platform/host/profile/machine_profile.h"

namespace pcsim {

static_assert(controller_block::ItemPointerCount == VbeItemCount,
              "the block points to each item the profile lays out");

// Stores `word` little-endian at `bytes[at]`.
inline void PutWord(std::vector<uint8_t>& bytes, std::size_t at, uint16_t word) {
  bytes[at] = LowByte(word);
  bytes[at + 1] = HighByte(word);
}

// Writes the signature, versions, capabilities and memory size into the
// block that begins at `bytes[at]`; the pointers are left as they are.
void PutControllerHead(const VbeProfile& vbe, std::vector<uint8_t>& bytes, std::size_t at);

}  // namespace pcsim
