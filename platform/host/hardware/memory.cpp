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
// A bit for each 4K page written since the memory was last clear, so that
// clearing touches only those: a machine's BIOS data area, program segment
// and the ROM's stubs near the top lie far apart, and a fuzz target clears
// the memory twice a run.
constexpr uint32_t PageBytes = 4096;
constexpr uint32_t PageCount = MemoryBytes / PageBytes;
// A plain array: under the sanitizers std::array's operator[] is a call,
// and this is asked on every write.
uint64_t WrittenPages[PageCount / 64] = {};

uint16_t OffsetPlus(FarAddress start, std::size_t index) {
  return static_cast<uint16_t>(start.offset + index);
}

void MarkWritten(uint32_t address) {
  uint32_t page = address / PageBytes;
  WrittenPages[page / 64] |= uint64_t{1} << (page % 64);
}

// [address, address + bytes) was written (it lies within the memory).
void MarkWritten(uint32_t address, std::size_t bytes) {
  for (uint32_t page = address / PageBytes; page <= (address + bytes - 1) / PageBytes; ++page) {
    WrittenPages[page / 64] |= uint64_t{1} << (page % 64);
  }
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
  MarkWritten(address);
  Memory[address] = value;
}

void WriteMemoryWord(uint32_t linear, uint16_t word) {
  WriteMemory(linear, static_cast<uint8_t>(word & 0xFF));
  WriteMemory(linear + 1, static_cast<uint8_t>(word >> 8));
}

void ClearMemory() {
  for (uint32_t word = 0; word < PageCount / 64; ++word) {
    for (uint32_t bit = 0; WrittenPages[word] != 0 && bit < 64; ++bit) {
      if ((WrittenPages[word] & (uint64_t{1} << bit)) == 0) continue;
      std::fill_n(Memory.begin() + (word * 64 + bit) * PageBytes, PageBytes, uint8_t{0});
      WrittenPages[word] &= ~(uint64_t{1} << bit);
    }
  }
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
    MarkWritten(linear, piece);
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
    MarkWritten(linear, piece);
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
