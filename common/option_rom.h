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
// DOSBox's video BIOS is no code of its own: its entry at 0003h holds
// zeros, and its few routines hand each call back to DOSBox with FE 38h (an
// opcode a processor refuses) and a callback number, then return. The
// offset of the first such trap in an image of `size` bytes read through
// `byteAt`, or 0 for a ROM with code of its own.
constexpr uint8_t TrapFirst = 0xFE;
constexpr uint8_t TrapSecond = 0x38;
template <class ByteAt>
uint32_t EmulatorTrapAt(ByteAt byteAt, uint32_t size) {
  constexpr uint32_t Entry = 3;
  constexpr uint32_t TrapBytes = 4;
  if (size < 2 * Entry + TrapBytes + 1) return 0;
  for (uint32_t i = Entry; i < 2 * Entry; ++i) {
    if (byteAt(i) != 0) return 0;
  }
  for (uint32_t i = 2 * Entry; i + TrapBytes < size; ++i) {
    if (byteAt(i) != TrapFirst || byteAt(i + 1) != TrapSecond) continue;
    uint8_t next = byteAt(i + TrapBytes);
    if (next == 0xC3 || next == 0xCB || next == 0xCF) return i;  // RET, RETF, IRET
  }
  return 0;
}
}  // namespace option_rom
