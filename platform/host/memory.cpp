/*
 * Holds the PC's memory as one byte array, reached by linear address or by segment and offset.
 * Each access reduces the address modulo MemoryBytes, so none falls outside the array.
 */
#include "platform/host/memory.h"

#include <array>
#include <cstddef>

namespace pcsim {
namespace {

std::array<uint8_t, MemoryBytes> Memory = {};

// Stays within the segment: the sum is cut to 16 bits, so offset FFFFh plus 1 is 0000h of the same
// segment.
uint16_t OffsetPlus(FarAddress start, std::size_t index) {
  return static_cast<uint16_t>(start.offset + index);
}

}  // namespace

// 1234h:0010h gives 12340h + 10h = 12350h.
uint32_t LinearAddress(uint16_t segment, uint16_t offset) {
  return (static_cast<uint32_t>(segment) * 16 + offset) % MemoryBytes;
}

uint8_t ReadMemory(uint32_t linear) {
  return Memory[linear % MemoryBytes];
}

void WriteMemory(uint32_t linear, uint8_t value) {
  Memory[linear % MemoryBytes] = value;
}

void ClearMemory() {
  Memory.fill(0);
}

void WriteFarBytes(FarAddress start, const std::vector<uint8_t>& bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    WriteMemory(LinearAddress(start.segment, OffsetPlus(start, i)), bytes[i]);
  }
}

uint8_t ReadFarByte(FarAddress start, uint16_t index) {
  return ReadMemory(LinearAddress(start.segment, OffsetPlus(start, index)));
}

}  // namespace pcsim

uint8_t PeekByte(uint16_t segment, uint16_t offset) {
  return pcsim::ReadMemory(pcsim::LinearAddress(segment, offset));
}

void PokeByte(uint16_t segment, uint16_t offset, uint8_t value) {
  pcsim::WriteMemory(pcsim::LinearAddress(segment, offset), value);
}
