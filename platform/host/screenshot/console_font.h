// The font a screenshot of a text mode draws its characters in: a console
// font of the Linux console (PC Screen Font, version 1, gzip-compressed),
// 8 pixels wide, its glyphs found by Unicode code point.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace pcsim {

// The VGA's own 8 x 16 font, with the glyphs code page 437 needs, from
// Debian's console-setup-linux.
constexpr const char* TextScreenFontPath = "/usr/share/consolefonts/Uni2-VGA16.psf.gz";

struct ConsoleFont {
  int height = 0;             // rows of a glyph; each row is one byte, 8 pixels
  std::vector<uint8_t> rows;  // every glyph's rows, glyph after glyph
  std::unordered_map<char32_t, std::size_t> glyphOf;  // code point -> glyph
  // The rows of `codePoint`'s glyph; a character the font lacks shows as
  // its "?" (nullptr when it has none either).
  const uint8_t* Glyph(char32_t codePoint) const;
};

// Reads a font from the bytes of a PSF1 file (not compressed). "" or what is
// wrong with it.
std::string ReadConsoleFont(const std::vector<uint8_t>& bytes, ConsoleFont& font);
// TextScreenFontPath, read once; null with `fault` naming what went wrong.
const ConsoleFont* TextScreenFont(std::string& fault);

}  // namespace pcsim
