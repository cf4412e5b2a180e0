// A buffer of the program's own in real-mode memory, for the BIOS to fill:
// it keeps one segment:offset address for the whole run.
#pragma once

#include <cstdint>

#include "registers.h"

class RealModeBuffer {
 public:
  // Reserves `size` zero-filled bytes; call once per buffer, at the point
  // where the buffer first comes into being (a static local serves well).
  explicit RealModeBuffer(uint16_t size);

  FarAddress Address() const { return address_; }
  uint16_t Segment() const { return address_.segment; }
  uint16_t Offset() const { return address_.offset; }
  uint16_t Size() const { return size_; }

  // Indices beyond the buffer read as 0 and are not written.
  uint8_t Byte(uint16_t index) const;
  uint16_t Word(uint16_t index) const;  // low byte first
  FarAddress FarPointer(uint16_t index) const;
  void SetByte(uint16_t index, uint8_t value);
  // Writes the characters of a literal from `index` on (no zero byte).
  void SetCharacters(uint16_t index, const char* characters);

 private:
  FarAddress address_;
  uint16_t size_;
};
