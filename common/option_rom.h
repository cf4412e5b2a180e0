// An option ROM as a system BIOS finds one in the ROM area, and the CRC-32
// that a captured image carries, for VIDCAP, the profile reader and the ROM
// machine alike.
#pragma once

#include <cstdint>

namespace option_rom {
constexpr uint16_t VideoSegment = 0xC000;
constexpr uint32_t VideoAddress = 0xC0000;
// The area the system BIOS scans: C0000h-DFFFFh.
constexpr uint32_t AreaBytes = 0x20000;
constexpr uint8_t SignatureFirst = 0x55;
constexpr uint8_t SignatureSecond = 0xAA;
constexpr uint16_t SizeByte = 2;  // the image's size in blocks
constexpr uint16_t BlockBytes = 512;
// The largest size byte declares 127.5K: every image fits the area.
constexpr uint32_t LargestBytes = 255u * BlockBytes;

// The CRC-32 of IEEE 802.3 (reflected polynomial EDB88320h), a byte at a
// time: begin with CrcStart, add each byte, end with CrcEnd. Bit by bit,
// with no table, as VIDCAP.COM has little room.
constexpr uint32_t CrcStart = 0xFFFFFFFF;
constexpr uint32_t AddToCrc(uint32_t crc, uint8_t byte) {
  crc ^= byte;
  for (uint8_t bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  return crc;
}
constexpr uint32_t CrcEnd(uint32_t crc) {
  return ~crc;
}
}  // namespace option_rom
