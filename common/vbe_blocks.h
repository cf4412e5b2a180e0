// Offsets in the VBE information blocks, as far as the programs read them.
#pragma once

#include <cstdint>

// The controller-information block (4F00h).
namespace controller_block {
constexpr uint16_t VersionMinor = 0x04;
constexpr uint16_t VersionMajor = 0x05;
constexpr uint16_t OemStringPointer = 0x06;
constexpr uint16_t Capabilities = 0x0A;
constexpr uint16_t ModeListPointer = 0x0E;
constexpr uint16_t TotalMemory = 0x12;  // in 64 KB blocks
constexpr uint16_t OemSoftwareMinor = 0x14;
constexpr uint16_t OemSoftwareMajor = 0x15;
constexpr uint16_t VendorPointer = 0x16;
constexpr uint16_t ProductPointer = 0x1A;
constexpr uint16_t RevisionPointer = 0x1E;
}  // namespace controller_block

// The mode-information block (4F01h).
namespace mode_info {
constexpr uint16_t Attributes = 0x00;
constexpr uint16_t BytesPerScanLine = 0x10;
constexpr uint16_t XResolution = 0x12;
constexpr uint16_t YResolution = 0x14;
constexpr uint16_t CharacterWidth = 0x16;
constexpr uint16_t CharacterHeight = 0x17;
constexpr uint16_t NumberOfPlanes = 0x18;
constexpr uint16_t BitsPerPixel = 0x19;
constexpr uint16_t NumberOfBanks = 0x1A;
constexpr uint16_t MemoryModel = 0x1B;
constexpr uint16_t BankSize = 0x1C;
constexpr uint16_t NumberOfImagePages = 0x1D;
}  // namespace mode_info
