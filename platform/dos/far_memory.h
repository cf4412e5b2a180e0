// Real-mode memory outside the program's own addressing: the only code
// that loads a segment register. FS serves, since the compiled code never
// uses it; each access loads it afresh, so a BIOS call that changes FS
// does no harm.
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
