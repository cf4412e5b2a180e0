// Real-mode memory outside the program's own addressing: the only code
// that loads a segment register. FS serves, since the compiled code never
// uses it; each access loads it afresh, so a BIOS call that changes FS
// does no harm. The DOS programs, the stand-in DOS and the reference
// probe all reach far memory through these.
#pragma once

#include <cstdint>

inline void SetFs(uint16_t segment) {
  asm volatile("movw %0, %%fs" : : "rm"(segment));
}

inline uint8_t ReadFsByte(uint16_t offset) {
  uint8_t value;
  // Offsets are 16-bit; the zero-extended 32-bit register addresses the same byte.
  asm volatile("movb %%fs:(%1), %0" : "=q"(value) : "r"(static_cast<uint32_t>(offset)));
  return value;
}

inline void WriteFsByte(uint16_t offset, uint8_t value) {
  asm volatile("movb %0, %%fs:(%1)" : : "qi"(value), "r"(static_cast<uint32_t>(offset)) : "memory");
}

inline uint8_t ReadFarByte(uint16_t segment, uint16_t offset) {
  SetFs(segment);
  return ReadFsByte(offset);
}

inline void WriteFarByte(uint16_t segment, uint16_t offset, uint8_t value) {
  SetFs(segment);
  WriteFsByte(offset, value);
}

// Little-endian, a byte at a time, so a word at FFFFh takes its high byte
// from offset 0 of the same segment, as the 8086 does.
inline uint16_t ReadFarWord(uint16_t segment, uint16_t offset) {
  return static_cast<uint16_t>(ReadFarByte(segment, offset) |
                               ReadFarByte(segment, static_cast<uint16_t>(offset + 1)) << 8);
}

inline void WriteFarWord(uint16_t segment, uint16_t offset, uint16_t value) {
  WriteFarByte(segment, offset, static_cast<uint8_t>(value));
  WriteFarByte(segment, static_cast<uint16_t>(offset + 1), static_cast<uint8_t>(value >> 8));
}
