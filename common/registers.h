// The register record of every BIOS and DOS call, and the byte access to
// real-mode memory: the programs' only ways to reach the machine.
#pragma once

#include <cstdint>

struct RegisterSet {
  uint16_t ax = 0;
  uint16_t bx = 0;
  uint16_t cx = 0;
  uint16_t dx = 0;
  uint16_t bp = 0;
  uint16_t si = 0;
  uint16_t di = 0;
  uint16_t flags = 0;
  uint16_t ds = 0;
  uint16_t es = 0;
};

// A segment field holding this value leaves that segment register as it was.
constexpr uint16_t KeepSegment = 0xFFFF;
// Carry, parity, auxiliary carry, zero, sign, trap, direction and overflow.
constexpr uint16_t LoadableFlags = 0x0FD5;
constexpr uint16_t CarryFlag = 0x0001;
constexpr uint16_t ZeroFlag = 0x0040;

constexpr uint8_t HighByte(uint16_t word) {
  return static_cast<uint8_t>(word >> 8);
}
constexpr uint8_t LowByte(uint16_t word) {
  return static_cast<uint8_t>(word & 0xFF);
}
constexpr uint16_t WordOf(uint8_t high, uint8_t low) {
  return static_cast<uint16_t>(high << 8 | low);
}
// A register word as the programs' arithmetic sees it: FFFFh is -1.
constexpr int16_t SignedWord(uint16_t word) {
  return static_cast<int16_t>(word);
}

// Issues software interrupt `number` with the registers loaded from `in` and
// stores the registers as they are afterwards into `out`. A number above 255
// issues nothing and sets `number` to -1.
void CallInterrupt(int16_t& number, const RegisterSet& in, RegisterSet& out);

// The three services the programs use, by name.
void CallVideoBios(const RegisterSet& in, RegisterSet& out);     // INT 10h
void CallKeyboardBios(const RegisterSet& in, RegisterSet& out);  // INT 16h
void CallDos(const RegisterSet& in, RegisterSet& out);           // INT 21h

struct FarAddress {
  uint16_t segment = 0;
  uint16_t offset = 0;
};

// The byte at segment:offset (linear address segment * 16 + offset).
uint8_t PeekByte(uint16_t segment, uint16_t offset);
void PokeByte(uint16_t segment, uint16_t offset, uint8_t value);
// Low byte first; the second byte's offset wraps within the segment.
uint16_t PeekWord(uint16_t segment, uint16_t offset);
// A far pointer as the BIOS stores one: offset word, then segment word.
FarAddress PeekFarPointer(uint16_t segment, uint16_t offset);
