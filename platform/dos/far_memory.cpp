/*
 * Reads and writes single bytes of far memory through FS, so DS and ES stay untouched.
 */
#include "platform/dos/far_memory.h"  // ReadFarByte, WriteFarByte

#include "common/registers.h"

uint8_t PeekByte(uint16_t segment, uint16_t offset) {
  return ReadFarByte(segment, offset);
}

void PokeByte(uint16_t segment, uint16_t offset, uint8_t value) {
  WriteFarByte(segment, offset, value);
}
