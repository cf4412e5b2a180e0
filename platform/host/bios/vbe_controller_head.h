// The head of the VBE controller block, the fields a profile gives directly.
// The simulated BIOS writes it into the caller's buffer on 4F00h, and the
// DOS fixture's profile packer packs the same bytes for the fixture to copy.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/host/profile/machine_profile.h"

namespace pcsim {

// Controller block offsets.
constexpr std::size_t VersionMinorAt = 0x04;
constexpr std::size_t VersionMajorAt = 0x05;
constexpr std::size_t OemStringPointerAt = 0x06;
constexpr std::size_t CapabilitiesAt = 0x0A;
constexpr std::size_t ModeListPointerAt = 0x0E;
constexpr std::size_t TotalMemoryAt = 0x12;
constexpr std::size_t OemSoftwareMinorAt = 0x14;
constexpr std::size_t OemSoftwareMajorAt = 0x15;
constexpr std::size_t VendorPointerAt = 0x16;
constexpr std::size_t ProductPointerAt = 0x1A;
constexpr std::size_t RevisionPointerAt = 0x1E;

// Where the controller block points to each item.
constexpr std::size_t VbeItemPointerAt[VbeItemCount] = {
    OemStringPointerAt, VendorPointerAt, ProductPointerAt, RevisionPointerAt, ModeListPointerAt};

// Stores `word` little-endian at `bytes[at]`.
inline void PutWord(std::vector<uint8_t>& bytes, std::size_t at, uint16_t word) {
  bytes[at] = LowByte(word);
  bytes[at + 1] = HighByte(word);
}

// Writes the signature, versions, capabilities and memory size into the
// block that begins at `bytes[at]`; the pointers are left as they are.
void PutControllerHead(const VbeProfile& vbe, std::vector<uint8_t>& bytes, std::size_t at);

}  // namespace pcsim
