// The console font a text mode's screenshot is drawn in: glyphs found by
// their code points through the font's Unicode table.
#include "platform/host/screenshot/console_font.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pcsim {
namespace {

void PutWord(std::vector<uint8_t>& bytes, uint16_t word) {
  bytes.push_back(static_cast<uint8_t>(word & 0xFF));
  bytes.push_back(static_cast<uint8_t>(word >> 8));
}

// 256 glyphs of 2 rows, glyph n's rows n and 255 - n; the table gives
// glyph 65 'A' and U+0391 (Greek Alpha), glyph 63 '?', glyph 1 only a
// sequence of two code points; every other glyph none.
std::vector<uint8_t> SmallFont() {
  std::vector<uint8_t> bytes = {0x36, 0x04, 0x02, 2};
  for (int glyph = 0; glyph < 256; ++glyph) {
    bytes.push_back(static_cast<uint8_t>(glyph));
    bytes.push_back(static_cast<uint8_t>(255 - glyph));
  }
  for (int glyph = 0; glyph < 256; ++glyph) {
    if (glyph == 65) {
      PutWord(bytes, 'A');
      PutWord(bytes, 0x0391);
    }
    if (glyph == 63) PutWord(bytes, '?');
    if (glyph == 1) {
      PutWord(bytes, 0xFFFE);
      PutWord(bytes, 'e');
      PutWord(bytes, 0x0301);
    }
    PutWord(bytes, 0xFFFF);
  }
  return bytes;
}

TEST(ConsoleFont, FindsGlyphsByCodePoint) {
  ConsoleFont font;
  ASSERT_EQ("", ReadConsoleFont(SmallFont(), font));
  EXPECT_EQ(font.height, 2);
  auto rows = [&](char32_t codePoint) {
    const uint8_t* glyph = font.Glyph(codePoint);
    return glyph == nullptr ? std::vector<int>{} : std::vector<int>{glyph[0], glyph[1]};
  };
  EXPECT_EQ(rows(U'A'), (std::vector<int>{65, 190}));
  EXPECT_EQ(rows(0x0391), (std::vector<int>{65, 190}));
  // A character the font lacks, and one only a sequence gives, show as '?'.
  EXPECT_EQ(rows(U'B'), (std::vector<int>{63, 192}));
  EXPECT_EQ(rows(U'e'), (std::vector<int>{63, 192}));
}

TEST(ConsoleFont, RefusesWhatIsNoFont) {
  ConsoleFont font;
  std::vector<uint8_t> bytes = SmallFont();
  EXPECT_EQ("not a PC Screen Font of version 1", ReadConsoleFont({0x72, 0xB5, 0x4A, 0x86}, font));
  EXPECT_EQ("the font's glyphs are cut short",
            ReadConsoleFont(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 100), font));
  bytes.pop_back();
  EXPECT_EQ("the font's Unicode table is cut short", ReadConsoleFont(bytes, font));
  std::vector<uint8_t> noTable = {0x36, 0x04, 0x00, 1};
  noTable.resize(4 + 256);
  EXPECT_EQ("the font has no Unicode table", ReadConsoleFont(noTable, font));
}

}  // namespace
}  // namespace pcsim
