// The stack guard: a run whose stack reaches the bytes just above the BSS
// ends with exit code 4 however it would have ended.
#include <cstdint>

#include "common/console.h"

extern "C" const uint8_t BssEnd[];  // com.ld

namespace {

uint16_t StackPointer() {
  uint16_t pointer;
  asm volatile("movw %%sp, %0" : "=r"(pointer));
  return pointer;
}

// Frames of a little over 128 bytes, every byte written, down to `limit`.
void FillStackDownTo(uint16_t limit) {
  volatile uint8_t block[128];
  for (uint16_t i = 0; i < sizeof block; ++i) block[i] = 0;
  if (StackPointer() > limit) FillStackDownTo(limit);
  block[0] = 1;
}

}  // namespace

void RunStackCheck() {
  PrintLine("reaching into the stack guard");
  // Half way into the kilobyte of guard: the BSS itself stays untouched.
  FillStackDownTo(static_cast<uint16_t>(reinterpret_cast<uintptr_t>(BssEnd) + 512));
}
