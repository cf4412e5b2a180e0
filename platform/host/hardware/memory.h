// The simulated PC's 1 MiB of real-mode memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/registers.h"  // FarAddress

namespace pcsim {

constexpr uint32_t MemoryBytes = 1u << 20;

// segment * 16 + offset, wrapping at 1 MiB as on an 8086.
uint32_t LinearAddress(uint16_t segment, uint16_t offset);

uint8_t ReadMemory(uint32_t linear);  // the address wraps at 1 MiB
void WriteMemory(uint32_t linear, uint8_t value);
// A word, low byte first, as the BIOS data area and the BIOS blocks keep them.
void WriteMemoryWord(uint32_t linear, uint16_t word);
void ClearMemory();

// Bytes from a far address; the offset wraps within its segment.
void WriteFarBytes(FarAddress start, const uint8_t* bytes, std::size_t count);
void WriteFarBytes(FarAddress start, const std::vector<uint8_t>& bytes);
void FillFarBytes(FarAddress start, std::size_t count, uint8_t value);
uint8_t ReadFarByte(FarAddress start, uint16_t index);

}  // namespace pcsim
