/*
 * Gives bounds-checked byte access to a reserved block of real-mode memory, with words, far
 * pointers and strings built on the byte methods.
 */
#include "buffer.h"

#include "platform.h"  // ReserveRealModeMemory

RealModeBuffer::RealModeBuffer(uint16_t size)
    : address_(ReserveRealModeMemory(size)), size_(size) {}

uint8_t RealModeBuffer::Byte(uint16_t index) const {
  if (index >= size_) return 0;
  return PeekByte(address_.segment, static_cast<uint16_t>(address_.offset + index));
}

uint16_t RealModeBuffer::Word(uint16_t index) const {
  // A word that starts at the last byte gets 0 as its high byte.
  return WordOf(Byte(static_cast<uint16_t>(index + 1)), Byte(index));
}

FarAddress RealModeBuffer::FarPointer(uint16_t index) const {
  FarAddress pointer;
  // Far pointers are stored offset first, then segment.
  pointer.offset = Word(index);
  pointer.segment = Word(static_cast<uint16_t>(index + 2));
  return pointer;
}

void RealModeBuffer::SetByte(uint16_t index, uint8_t value) {
  if (index >= size_) return;
  PokeByte(address_.segment, static_cast<uint16_t>(address_.offset + index), value);
}

void RealModeBuffer::SetCharacters(uint16_t index, const char* characters) {
  while (*characters != '\0') {
    SetByte(index++, static_cast<uint8_t>(*characters++));
  }
}
