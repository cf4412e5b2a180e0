// The glyphs of the PC's character set (code page 437) in UTF-8, so a
// terminal shows every byte as the text screen would, and no byte can act
// as a control code.
#pragma once

#include <cstdint>
#include <string>

namespace pcsim {

// A character of the Basic Multilingual Plane in UTF-8.
std::string Utf8(char16_t codePoint);
// The glyph of `code` in UTF-8 (code 00h shows as a blank).
std::string Cp437Glyph(uint8_t code);

}  // namespace pcsim
