// The BIOS data area at segment 40h: the words a system BIOS keeps there
// that the programs, the simulated PC and the DOS fixture read or write.
// Offsets are in the segment.
#pragma once

#include <cstdint>

namespace bios_data_area {
constexpr uint16_t Segment = 0x40;

constexpr uint16_t EquipmentWord = 0x10;
constexpr uint16_t MemorySizeKb = 0x13;
// The keyboard ring: the head is where the next keystroke is read, the tail
// where the next one is stored, both offsets in this segment between the
// ring's start and end. The ring keeps one word free, so it holds one
// keystroke less than its words. A standard BIOS's ring is the 16 words
// from 1Eh.
constexpr uint16_t KeyboardHead = 0x1A;
constexpr uint16_t KeyboardTail = 0x1C;
constexpr uint16_t StandardKeyboardRing = 0x1E;
constexpr uint16_t KeyboardRingStart = 0x80;
constexpr uint16_t KeyboardRingEnd = 0x82;

// The linear address of an offset in the area.
constexpr uint32_t LinearAddress(uint16_t offset) {
  return static_cast<uint32_t>(Segment) * 16 + offset;
}
}  // namespace bios_data_area
