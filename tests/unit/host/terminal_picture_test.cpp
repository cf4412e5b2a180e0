// The terminal's picture of the simulated screen: each expected picture is
// worked out cell by cell from the pixels each cell covers.
#include "platform/host/console/terminal_picture.h"
#include "support/case_names.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/host/profile/builtin_machines.h"
#include "platform/host/profile/machine_catalogue.h"
#include "platform/host/profile/machine_profile.h"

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
      PictureLines(Frame(0x101, 8, 8), 10, 4, {PictureStyle::QuadrantBlocks, ColourDepth::None}));
}

// 8 x 8 pixels in 2 x 4 braille cells: the top left cell has dots 1, 2, 3
// and 7 (its left column) and 4 (top right): 284Fh.
TEST(TerminalPicture, BrailleOfASmallFrame) {
  EXPECT_EQ((Lines{"⡏⠉⠉⢹", "⣇⣀⣀⣸"}),
            PictureLines(Frame(0x101, 8, 8), 10, 2, {PictureStyle::Braille, ColourDepth::None}));
}

TEST(TerminalPicture, FullBlocksOfASmallFrame) {
  EXPECT_EQ((Lines{"████", "█  █", "████"}),
            PictureLines(Frame(0x101, 4, 3), 10, 5, {PictureStyle::FullBlocks, ColourDepth::None}));
}

// A 640 x 480 frame reduced to 10 x 4 cells (20 x 8 quarters: 32 x 60
// pixels each) keeps all four edges whole; on a large terminal the small
// frame is not enlarged.
TEST(TerminalPicture, SmallAndLargeTerminals) {
  EXPECT_EQ(QuadrantFrame(10, 4), PictureLines(Frame(0x101, 640, 480), 10, 4,
                                               {PictureStyle::QuadrantBlocks, ColourDepth::None}));
  EXPECT_EQ(QuadrantFrame(4, 4), PictureLines(Frame(0x101, 8, 8), 200, 60,
                                              {PictureStyle::QuadrantBlocks, ColourDepth::None}));
}

std::size_t CellsOf(const std::string& line) {
  std::size_t cells = 0;
  for (unsigned char byte : line) cells += (byte & 0xC0) != 0x80;
  return cells;
}

struct SizeCase {
  const char* name;
  int columns, rows;
  std::string status;  // on one row under the picture
};

void PrintTo(const SizeCase& size, std::ostream* os) {
  *os << size.name;
}

class TerminalSizes : public testing::TestWithParam<SizeCase> {};

// The whole terminal: cleared, the picture filling it, the status line
// under it on one row, shortened to the window's width; every edge of the
// frame whole at every size.
TEST_P(TerminalSizes, PictureFillsTheTerminalAboveTheStatusLine) {
  const SizeCase& size = GetParam();
  std::string shown = TerminalPicture(Frame(0x101, 640, 480), {size.columns, size.rows},
                                      {PictureStyle::QuadrantBlocks, ColourDepth::None});
  std::string expected = "\x1b[0m\x1b[2J\x1b[H";
  for (const std::string& line : QuadrantFrame(size.columns, size.rows - 1)) {
    ASSERT_EQ(CellsOf(line), static_cast<std::size_t>(size.columns));
    expected += line + "\r\n";
  }
  ASSERT_LE(size.status.size(), static_cast<std::size_t>(size.columns));
  EXPECT_EQ(expected + size.status, shown);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, TerminalSizes,
    testing::Values(
        SizeCase{"Wide", 200, 60,
                 "101h 640x480 256 colours | Y = I see the box, N or Enter = I don't, Esc = quit"},
        SizeCase{"Standard", 80, 24,
                 "101h 640x480 256 colours | Y = I see the box, N or Enter = I don't, Esc = quit"},
        SizeCase{"Sixty", 60, 20, "101h 640x480 256 colours | Y = box, N = no box, Esc = quit"},
        SizeCase{"Forty", 46, 12, "101h 640x480 | Y = box, N = no box, Esc = quit"},
        SizeCase{"Thirty", 30, 8, "101h 640x480 | Y/N/Esc"},
        SizeCase{"Smallest", 20, 6, "Y/N/Esc"}),
    [](const testing::TestParamInfo<SizeCase>& info) { return std::string(info.param.name); });

// Below 20 x 6 a frame would be a solid row or scroll away: one line says
// so instead, as long as the window allows, never broken inside a word.
TEST(TerminalPicture, TooSmallAWindowGetsANotice) {
  const ScreenContents frame = Frame(0x101, 640, 480);
  const PictureOptions plain{PictureStyle::QuadrantBlocks, ColourDepth::None};
  EXPECT_EQ(
      "\x1b[0m\x1b[2J\x1b[H"
      "Window too small for a picture (20x6 at least) | Y = box, N = no box, Esc = quit",
      TerminalPicture(frame, {80, 5}, plain));
  EXPECT_EQ("\x1b[0m\x1b[2J\x1b[HWindow too small | Y/N/Esc",
            TerminalPicture(frame, {26, 5}, plain));
  EXPECT_EQ("\x1b[0m\x1b[2J\x1b[HToo small", TerminalPicture(frame, {19, 30}, plain));
  EXPECT_EQ("\x1b[0m\x1b[2J\x1b[HToo small", TerminalPicture(frame, {12, 3}, plain));
  EXPECT_EQ("\x1b[0m\x1b[2J\x1b[H", TerminalPicture(frame, {5, 3}, plain));
}

// A text mode's written cells, one character a terminal cell: the box of
// 'A's along the edges of 132 x 25, in the attribute's colour (0Fh:
// white), reduced to 80 columns; unwritten cells are blanks.
ScreenContents TextBox(int columns, int rows) {
  ScreenContents text;
  text.text = true;
  text.mode = 0x109;
  text.width = columns;
  text.height = rows;
  for (int column = 0; column < columns; ++column) {
    text.cells.push_back({column, 0, 'A', White});
    text.cells.push_back({column, rows - 1, 'A', White});
  }
  for (int row = 1; row < rows - 1; ++row) {
    text.cells.push_back({0, row, 'A', White});
    text.cells.push_back({columns - 1, row, 'A', White});
  }
  return text;
}

TEST(TerminalPicture, TextModeShowsItsCharacters) {
  const std::string status =
      "109h text 132x25 | Y = I see the box, N or Enter = I don't, Esc = quit";
  std::string expected = "\x1b[0m\x1b[2J\x1b[H" + Repeat("A", 80) + "\r\n";
  for (int row = 1; row < 24; ++row) expected += "A" + Repeat(" ", 78) + "A\r\n";
  expected += Repeat("A", 80) + "\r\n" + status;
  EXPECT_EQ(expected, TerminalPicture(TextBox(132, 25), {80, 30},
                                      {PictureStyle::Braille, ColourDepth::None}));
  // In colour, and at the text screen's own size where the window is larger.
  Lines lines = PictureLines(TextBox(3, 3), 100, 50, {PictureStyle::Ascii, ColourDepth::Basic});
  EXPECT_EQ((Lines{"\x1b[97mAAA\x1b[0m", "\x1b[97mA A\x1b[0m", "\x1b[97mAAA\x1b[0m"}), lines);
  // An empty text screen is its blank lines; 10 rows leave 9 of them.
  ScreenContents cleared = TextBox(132, 25);
  cleared.cells.clear();
  EXPECT_EQ("\x1b[0m\x1b[2J\x1b[H" + Repeat("\r\n", 9) + status,
            TerminalPicture(cleared, {80, 10}, {PictureStyle::Braille, ColourDepth::Direct}));
}

// Without UTF-8 every byte the picture writes is plain ASCII: '#' for a
// lit pixel, a text mode's printable characters as they are and the rest
// as full stops.
TEST(TerminalPicture, WithoutUtf8TheCellsArePlainAscii) {
  EXPECT_EQ((Lines{"####", "#  #", "####"}),
            PictureLines(Frame(0x101, 4, 3), 10, 5, {PictureStyle::Ascii, ColourDepth::None}));
  ScreenContents text = TextBox(3, 1);
  text.cells = {{0, 0, 0xDB, White}, {1, 0, 0x1B, White}, {2, 0, 'A', White}};
  EXPECT_EQ(Lines{"..A"}, PictureLines(text, 10, 5, {PictureStyle::Ascii, ColourDepth::None}));
}

// TERM=dumb: no escape sequence at all; the picture begins a line of its
// own and ends one.
TEST(TerminalPicture, WithoutEscapesNothingIsClearedOrColoured) {
  std::string shown = TerminalPicture(Frame(0x101, 8, 8), {80, 24},
                                      {PictureStyle::QuadrantBlocks, ColourDepth::None, false});
  EXPECT_EQ(
      "\r\n▛▀▀▜\r\n▌  ▐\r\n▌  ▐\r\n▙▄▄▟\r\n"
      "101h 8x8 256 colours | Y = I see the box, N or Enter = I don't, Esc = quit\r\n",
      shown);
  EXPECT_EQ(shown.find('\x1b'), std::string::npos);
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

struct PictureColourCase {
  ColourDepth depth;
  std::string line;
};

class CellColours : public testing::TestWithParam<PictureColourCase> {};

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
            PictureLines(screen, 4, 1, {PictureStyle::FullBlocks, GetParam().depth}));
}

// The nearest colour each terminal shows, worked out from its colours: the
// 16 as xterm shows them (0000EEh is the blue of code 34, 5C5CFFh the
// bright blue of 94), the 256-colour cube's levels 00h, 5Fh, 87h, AFh, D7h,
// FFh and its greys 08h + 10 x n (entries 232-255).
struct NearestCase {
  const char* name;
  Rgb colour;
  std::string basic;
  std::string palette256;
};

void PrintTo(const NearestCase& c, std::ostream* os) {
  *os << c.name;
}

class NearestColours : public testing::TestWithParam<NearestCase> {};

TEST_P(NearestColours, AreTheTerminalsNearest) {
  const NearestCase& c = GetParam();
  EXPECT_EQ(c.basic, ColourCode(c.colour, ColourDepth::Basic));
  EXPECT_EQ(c.palette256, ColourCode(c.colour, ColourDepth::Palette256));
  EXPECT_EQ("", ColourCode(c.colour, ColourDepth::None));
}

INSTANTIATE_TEST_SUITE_P(
    Colours, NearestColours,
    testing::Values(
        // Mode 116h's frame at 15 bits, colour 15 written raw: blue 15 of 31.
        // Black is 123 away, blue 0000EEh 115: blue, not black; cube blue
        // level 87h (12 away) gives entry 16 + 2 = 18.
        NearestCase{"DarkBlueFrame", {0x00, 0x00, 0x7B}, "\x1b[34m", "\x1b[38;5;18m"},
        // White and the VGA's light grey (AAh: E5h is 59 away each way, 7Fh
        // 43): grey 8 of the 16; the cube's AFh grey (entry 145) is 5 away,
        // grey ramp 0xA8 (entry 248) 2 away.
        NearestCase{"White", {0xFF, 0xFF, 0xFF}, "\x1b[97m", "\x1b[38;5;231m"},
        NearestCase{"LightGrey", {0xAA, 0xAA, 0xAA}, "\x1b[90m", "\x1b[38;5;248m"},
        // Nearly black is nearest to black, so it is taken brightened to
        // 7Fh at its brightest channel: 00007Fh is nearest to blue 0000EEh
        // (111 away; dark grey 7Fh is 180) and to the cube's 000087h.
        NearestCase{"NearlyBlackBlue", {0x00, 0x00, 0x0A}, "\x1b[34m", "\x1b[38;5;18m"},
        // 141414h is nearest to black among the 16, so it becomes 7F7F7Fh,
        // dark grey; the grey ramp has 121212h (233) next to it.
        NearestCase{"NearlyBlackGrey", {0x14, 0x14, 0x14}, "\x1b[90m", "\x1b[38;5;233m"},
        NearestCase{"Black", {0x00, 0x00, 0x00}, "\x1b[30m", "\x1b[38;5;16m"},
        // The VGA's brown: red CD0000h is 8450 away (squared), yellow
        // CDCD00h 15625; the cube's AF5F00h is entry 130.
        NearestCase{"Brown", {0xAA, 0x55, 0x00}, "\x1b[31m", "\x1b[38;5;130m"}),
    [](const testing::TestParamInfo<NearestCase>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Depths, CellColours,
    testing::Values(PictureColourCase{ColourDepth::None, "█ ██"},
                    PictureColourCase{ColourDepth::Basic, "\x1b[91m█ \x1b[97m██\x1b[0m"},
                    PictureColourCase{ColourDepth::Palette256,
                                      "\x1b[38;5;196m█ \x1b[38;5;231m██\x1b[0m"},
                    PictureColourCase{ColourDepth::Direct,
                                      "\x1b[38;2;255;0;0m█ \x1b[38;2;255;255;255m██\x1b[0m"}),
    [](const testing::TestParamInfo<PictureColourCase>& info) -> std::string {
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
            PictureLines(screen, 1, 1, {PictureStyle::QuadrantBlocks, ColourDepth::Direct}));
}

// Every mode of every built-in machine gets its whole status line, keys
// spelled out, within 80 columns.
TEST(TerminalPicture, StatusLineFitsEightyColumnsForEveryBuiltinMode) {
  for (std::size_t i = 0; i < BuiltinMachineCount; ++i) {
    const MachineProfile profile = LoadBuiltinMachineProfile(BuiltinMachines[i].name);
    if (!profile.vbe) continue;
    for (const auto& [number, block] : profile.vbe->modes) {
      ScreenContents screen;
      screen.mode = number;
      screen.text = (block[0] & 0x10) == 0;
      screen.width = block[0x12] | block[0x13] << 8;
      screen.height = block[0x14] | block[0x15] << 8;
      screen.bitsPerPixel = block[0x19];
      const std::string status = StatusLine(screen, 80);
      EXPECT_LE(status.size(), 80u) << BuiltinMachines[i].name << " " << std::hex << number;
      EXPECT_NE(status.find(" | Y = I see the box, N or Enter = I don't, Esc = quit"),
                std::string::npos)
          << BuiltinMachines[i].name << ": " << status;
    }
  }
}

}  // namespace
}  // namespace pcsim
