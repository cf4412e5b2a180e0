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

// [address, address + bytes) was written (it lies within the memory).
void NoteWritten(uint32_t address, std::size_t bytes) {
  if (address < WrittenStart) WrittenStart = address;
  if (address + bytes > WrittenEnd) WrittenEnd = static_cast<uint32_t>(address + bytes);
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
  NoteWritten(address, 1);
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

void WriteFarBytes(FarAddress start, const uint8_t* bytes, std::size_t count) {
  // A piece at a time up to where the offset or the linear address wraps,
  // rather than byte by byte: a 4F01h block is written on every call of a
  // mode walk, thousands of them under the fuzzer.
  while (count > 0) {
    uint32_t linear = LinearAddress(start.segment, start.offset);
    std::size_t piece = std::min<std::size_t>(
        {count, std::size_t{0x10000} - start.offset, std::size_t{MemoryBytes} - linear});
    std::copy(bytes, bytes + piece, Memory.begin() + linear);
    NoteWritten(linear, piece);
    bytes += piece;
    count -= piece;
    start.offset = OffsetPlus(start, piece);
  }
}

void WriteFarBytes(FarAddress start, const std::vector<uint8_t>& bytes) {
  WriteFarBytes(start, bytes.data(), bytes.size());
}

void FillFarBytes(FarAddress start, std::size_t count, uint8_t value) {
  while (count > 0) {
    uint32_t linear = LinearAddress(start.segment, start.offset);
    std::size_t piece = std::min<std::size_t>(
        {count, std::size_t{0x10000} - start.offset, std::size_t{MemoryBytes} - linear});
    std::fill_n(Memory.begin() + linear, piece, value);
    NoteWritten(linear, piece);
    count -= piece;
    start.offset = OffsetPlus(start, piece);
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
