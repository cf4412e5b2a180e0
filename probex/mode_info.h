// Offsets in the VBE mode-information block, as far as PROBEX reads it.
#pragma once

#include <cstdint>

namespace mode_info {
constexpr uint16_t Attributes = 0x00;
constexpr uint16_t BytesPerScanLine = 0x10;
constexpr uint16_t XResolution = 0x12;
constexpr uint16_t YResolution = 0x14;
constexpr uint16_t CharacterWidth = 0x16;
constexpr uint16_t CharacterHeight = 0x17;
constexpr uint16_t NumberOfPlanes = 0x18;
constexpr uint16_t BitsPerPixel = 0x19;
constexpr uint16_t NumberOfImagePages = 0x1D;
}  // namespace mode_info
