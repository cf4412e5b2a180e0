/*
 * Reads or writes one byte at a segment and offset, loading FS first because the access goes
 * through it.
 */
#include "platform/dos/far_memory.h"  // SetFs, ReadFsByte, WriteFsByte

#include "common/registers.h"

uint8_t PeekByte(uint16_t segment, uint16_t offset) {
  SetFs(segment);
  return ReadFsByte(offset);
}

void PokeByte(uint16_t segment, uint16_t offset, uint8_t value) {
  SetFs(segment);
  WriteFsByte(offset, value);
}
