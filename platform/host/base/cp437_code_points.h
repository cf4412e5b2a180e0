// The characters of the PC's character set (code page 437) as Unicode code
// points, for whatever shows a byte as the text screen would: the console
// on a terminal, and a screenshot of a text mode.
#pragma once

#include <cstdint>

namespace pcsim {

// The code point of `code`'s glyph (00h shows as a blank).
char16_t Cp437CodePoint(uint8_t code);

}  // namespace pcsim
