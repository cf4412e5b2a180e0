// Where the search finds what it reads in the VBE information blocks.
#pragma once

#include <cstdint>

// Controller information (4F00h).
constexpr uint16_t VbeSignatureOffset = 0x00;
constexpr uint16_t VbeVersionMinorOffset = 0x04;
constexpr uint16_t VbeVersionMajorOffset = 0x05;
constexpr uint16_t OemStringPointerOffset = 0x06;
constexpr uint16_t ModeListPointerOffset = 0x0E;

// Mode information (4F01h).
constexpr uint16_t ModeAttributesOffset = 0x00;
constexpr uint16_t XResolutionOffset = 0x12;
constexpr uint16_t YResolutionOffset = 0x14;
constexpr uint16_t XCharSizeOffset = 0x16;
constexpr uint16_t YCharSizeOffset = 0x17;
constexpr uint16_t BitsPerPixelOffset = 0x19;

// Bits of ModeAttributes.
constexpr uint16_t SupportedInHardwareBit = 0x0001;
constexpr uint16_t ExtendedInformationBit = 0x0002;
constexpr uint16_t BiosOutputBit = 0x0004;
constexpr uint16_t GraphicsModeBit = 0x0010;
