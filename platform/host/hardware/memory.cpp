#include "platform/host/hardware/memory.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace pcsim {
namespace {

// Zero-initialised, so the kernel hands its pages over already cleared and
// maps them only when they are first touched: a program start costs
// nothing for the memory no program writes.
std::array<uint8_t, MemoryBytes> Memory = {};
// The span written since the memory was last clear (empty when
// WrittenEnd <= WrittenStart), so that clearing touches only that.
uint32_t WrittenStart = MemoryBytes;
uint32_t WrittenEnd = 0;

uint16_t OffsetPlus(FarAddress start, std::size_t index) {
  return static_cast<uint16_t>(start.offset + index);
}

}  // namespace

uint32_t LinearAddress(uint16_t segment, uint16_t offset) {
  return (static_cast<uint32_t>(segment) * 16 + offset) % MemoryBytes;
}

uint8_t ReadMemory(uint32_t linear) {
  return Memory[linear % MemoryBytes];
}

void WriteMemory(uint32_t linear, uint8_t value) {
  uint32_t address = linear % MemoryBytes;
  if (address < WrittenStart) WrittenStart = address;
  if (address >= WrittenEnd) WrittenEnd = address + 1;
  Memory[address] = value;
}

void WriteMemoryWord(uint32_t linear, uint16_t word) {
  WriteMemory(linear, static_cast<uint8_t>(word & 0xFF));
  WriteMemory(linear + 1, static_cast<uint8_t>(word >> 8));
}

void ClearMemory() {
  if (WrittenEnd > WrittenStart) {
    std::fill(Memory.begin() + WrittenStart, Memory.begin() + WrittenEnd, uint8_t{0});
  }
  WrittenStart = MemoryBytes;
  WrittenEnd = 0;
}

void WriteFarBytes(FarAddress start, const std::vector<uint8_t>& bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    WriteMemory(LinearAddress(start.segment, OffsetPlus(start, i)), bytes[i]);
  }
}

void FillFarBytes(FarAddress start, std::size_t count, uint8_t value) {
  for (std::size_t i = 0; i < count; ++i) {
    WriteMemory(LinearAddress(start.segment, OffsetPlus(start, i)), value);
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
