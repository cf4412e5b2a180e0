// The terminal's picture of the simulated screen: each expected picture is
// worked out cell by cell from the pixels each cell covers.
#include "platform/host/console/terminal_picture.h"
#include "support/case_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pcsim {
namespace {

using Lines = std::vector<std::string>;

const Rgb White{0xFF, 0xFF, 0xFF};
const Rgb Red{0xFF, 0, 0};

// A one-pixel frame along the edges of a width x height graphics mode.
ScreenContents Frame(uint16_t mode, int width, int height, int bitsPerPixel = 8) {
  ScreenContents screen;
  screen.mode = mode;
  screen.width = width;
  screen.height = height;
  screen.bitsPerPixel = bitsPerPixel;
  for (int x = 0; x < width; ++x) {
    screen.pixels.push_back({x, 0, White});
    screen.pixels.push_back({x, height - 1, White});
  }
  for (int y = 1; y < height - 1; ++y) {
    screen.pixels.push_back({0, y, White});
    screen.pixels.push_back({width - 1, y, White});
  }
  return screen;
}

std::string Repeat(const std::string& cell, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += cell;
  return text;
}

// The frame as quadrant blocks `cells` wide and `rows` high, as each size
// gives it when the screen is reduced: the top row's cells hold row 0 in
// their upper halves, the bottom row's the last row in their lower halves.
Lines QuadrantFrame(int cells, int rows) {
  Lines lines{"▛" + Repeat("▀", cells - 2) + "▜"};
  for (int row = 1; row < rows - 1; ++row) lines.push_back("▌" + Repeat(" ", cells - 2) + "▐");
  lines.push_back("▙" + Repeat("▄", cells - 2) + "▟");
  return lines;
}

// 8 x 8 pixels, 1:1, in 2 x 2 quadrants: the corner cells hold three lit
// quarters each (the top left one: both top pixels and the one below).
TEST(TerminalPicture, QuadrantBlocksOfASmallFrame) {
  EXPECT_EQ(
      (Lines{"▛▀▀▜", "▌  ▐", "▌  ▐", "▙▄▄▟"}),
      PictureLines(Frame(0x101, 8, 8), 10, 4, PictureStyle::QuadrantBlocks, ColourDepth::None));
}

// 8 x 8 pixels in 2 x 4 braille cells: the top left cell has dots 1, 2, 3
// and 7 (its left column) and 4 (top right): 284Fh.
TEST(TerminalPicture, BrailleOfASmallFrame) {
  EXPECT_EQ((Lines{"⡏⠉⠉⢹", "⣇⣀⣀⣸"}),
            PictureLines(Frame(0x101, 8, 8), 10, 2, PictureStyle::Braille, ColourDepth::None));
}

TEST(TerminalPicture, Cp437CellsOfASmallFrame) {
  EXPECT_EQ((Lines{"████", "█  █", "████"}),
            PictureLines(Frame(0x101, 4, 3), 10, 5, PictureStyle::Cp437Cells, ColourDepth::None));
}

// A 640 x 480 frame reduced to 10 x 4 cells (20 x 8 quarters: 32 x 60
// pixels each) keeps all four edges whole; on a large terminal the small
// frame is not enlarged.
TEST(TerminalPicture, SmallAndLargeTerminals) {
  EXPECT_EQ(QuadrantFrame(10, 4), PictureLines(Frame(0x101, 640, 480), 10, 4,
                                               PictureStyle::QuadrantBlocks, ColourDepth::None));
  EXPECT_EQ(QuadrantFrame(4, 4), PictureLines(Frame(0x101, 8, 8), 200, 60,
                                              PictureStyle::QuadrantBlocks, ColourDepth::None));
}

std::size_t CellsOf(const std::string& line) {
  std::size_t cells = 0;
  for (unsigned char byte : line) cells += (byte & 0xC0) != 0x80;
  return cells;
}

struct SizeCase {
  int columns, rows;
  int statusRows;  // the status line of mode 101h is 78 characters
};

class TerminalSizes : public testing::TestWithParam<SizeCase> {};

// The whole terminal: cleared, the picture filling it, the status line
// under it; every edge of the frame whole at every size.
TEST_P(TerminalSizes, PictureFillsTheTerminalAboveTheStatusLine) {
  const SizeCase& size = GetParam();
  std::string shown = TerminalPicture(Frame(0x101, 640, 480), {size.columns, size.rows},
                                      PictureStyle::QuadrantBlocks, ColourDepth::None);
  const std::string status =
      "101h 640x480 256 colours | Y = I see the box, N or Enter = I don't, Esc = quit";
  std::string expected = "\x1b[0m\x1b[2J\x1b[H";
  for (const std::string& line : QuadrantFrame(size.columns, size.rows - size.statusRows)) {
    ASSERT_EQ(CellsOf(line), static_cast<std::size_t>(size.columns));
    expected += line + "\r\n";
  }
  EXPECT_EQ(expected + status, shown);
}

INSTANTIATE_TEST_SUITE_P(Sizes, TerminalSizes,
                         testing::Values(SizeCase{60, 20, 2}, SizeCase{80, 24, 1},
                                         SizeCase{200, 60, 1}, SizeCase{12, 10, 7}),
                         [](const testing::TestParamInfo<SizeCase>& info) {
                           return std::to_string(info.param.columns) + "Columns" +
                                  std::to_string(info.param.rows) + "Rows";
                         });

TEST(TerminalPicture, TextModeIsItsClearedScreen) {
  ScreenContents text;
  text.text = true;
  text.mode = 0x109;
  text.width = 132;
  text.height = 25;
  const std::string status =
      "109h text 132x25: the BIOS pixel writes show nothing in a text mode on this simulated "
      "card | Y = I see the box, N or Enter = I don't, Esc = quit";
  // 144 characters: two rows of 80; 30 rows leave 28 for 25 empty lines.
  EXPECT_EQ("\x1b[0m\x1b[2J\x1b[H" + Repeat("\r\n", 25) + status,
            TerminalPicture(text, {80, 30}, PictureStyle::Braille, ColourDepth::Direct));
  // 10 rows leave 8.
  EXPECT_EQ("\x1b[0m\x1b[2J\x1b[H" + Repeat("\r\n", 8) + status,
            TerminalPicture(text, {80, 10}, PictureStyle::Braille, ColourDepth::Direct));
}

struct StatusCase {
  uint16_t mode;
  int bitsPerPixel;
  std::string status;
};

class StatusLines : public testing::TestWithParam<StatusCase> {};

TEST_P(StatusLines, NameTheModeAndTheKeys) {
  const StatusCase& c = GetParam();
  EXPECT_EQ(c.status + " | Y = I see the box, N or Enter = I don't, Esc = quit",
            StatusLine(Frame(c.mode, 640, 480, c.bitsPerPixel)));
}

INSTANTIATE_TEST_SUITE_P(Colours, StatusLines,
                         testing::Values(StatusCase{0x101, 8, "101h 640x480 256 colours"},
                                         StatusCase{0x102, 4, "102h 640x480 16 colours"},
                                         StatusCase{0x110, 15, "110h 640x480 32K colours"},
                                         StatusCase{0x111, 16, "111h 640x480 64K colours"},
                                         StatusCase{0x112, 24, "112h 640x480 16M colours"},
                                         StatusCase{0x11B, 32, "11Bh 640x480 16M colours"}),
                         [](const testing::TestParamInfo<StatusCase>& info) {
                           return "Mode" + case_names::Words(info.param.status);
                         });

struct ColourCase {
  ColourDepth depth;
  std::string line;
};

class CellColours : public testing::TestWithParam<ColourCase> {};

// Red at (0, 0), white at (2, 0) and (3, 0): the colour changes only where
// a lit cell's colour does, and is reset at the line's end.
TEST_P(CellColours, FollowTheTerminalsColours) {
  ScreenContents screen;
  screen.mode = 0x101;
  screen.width = 4;
  screen.height = 1;
  screen.bitsPerPixel = 8;
  screen.pixels = {{3, 0, White}, {0, 0, Red}, {2, 0, White}};
  EXPECT_EQ(Lines{GetParam().line},
            PictureLines(screen, 4, 1, PictureStyle::Cp437Cells, GetParam().depth));
}

INSTANTIATE_TEST_SUITE_P(
    Depths, CellColours,
    testing::Values(ColourCase{ColourDepth::None, "█ ██"},
                    ColourCase{ColourDepth::Basic, "\x1b[91m█ \x1b[97m██\x1b[0m"},
                    ColourCase{ColourDepth::Palette256, "\x1b[38;5;196m█ \x1b[38;5;231m██\x1b[0m"},
                    ColourCase{ColourDepth::Direct,
                               "\x1b[38;2;255;0;0m█ \x1b[38;2;255;255;255m██\x1b[0m"}),
    [](const testing::TestParamInfo<ColourCase>& info) -> std::string {
      switch (info.param.depth) {
        case ColourDepth::None:
          return "None";
        case ColourDepth::Basic:
          return "Basic";
        case ColourDepth::Palette256:
          return "Palette256";
        case ColourDepth::Direct:
          return "Direct";
      }
      return "Unknown";
    });

// A cell of several pixels takes the colour of the first in reading order.
TEST(TerminalPicture, CellTakesItsFirstPixelsColour) {
  ScreenContents screen;
  screen.mode = 0x101;
  screen.width = 2;
  screen.height = 2;
  screen.bitsPerPixel = 8;
  screen.pixels = {{0, 1, White}, {1, 0, Red}};
  EXPECT_EQ(Lines{"\x1b[38;2;255;0;0m▞\x1b[0m"},
            PictureLines(screen, 1, 1, PictureStyle::QuadrantBlocks, ColourDepth::Direct));
}

}  // namespace
}  // namespace pcsim
