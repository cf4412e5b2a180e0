/*
 * Encodes a code page 437 byte for a terminal, by way of its code point, in one to three UTF-8
 * bytes.
 */
#include "platform/host/console/cp437.h"

#include "platform/host/base/cp437_code_points.h"

namespace pcsim {

std::string Utf8(char16_t codePoint) {
  std::string bytes;
  if (codePoint < 0x80) {
    bytes += static_cast<char>(codePoint);
  } else if (codePoint < 0x800) {
    // E9h gives C3 A9.
    bytes += static_cast<char>(0xC0 | codePoint >> 6);
    bytes += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else {
    // 2588h gives E2 96 88.
    bytes += static_cast<char>(0xE0 | codePoint >> 12);
    bytes += static_cast<char>(0x80 | (codePoint >> 6 & 0x3F));
    bytes += static_cast<char>(0x80 | (codePoint & 0x3F));
  }
  return bytes;
}

std::string Cp437Glyph(uint8_t code) {
  return Utf8(Cp437CodePoint(code));
}

}  // namespace pcsim
