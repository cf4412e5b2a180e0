// The terminal's picture of the simulated screen: each expected picture is
// worked out cell by cell from the pixels each cell covers.
#include "platform/host/console/terminal_picture.h"
#include "support/case_names.h"

#include <gtest/gtest.h>

#include <array>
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

// 8 x 8 pixels at a dot a pixel across: 8 x 4 quarters, each a pixel wide
// and two high, in 4 x 2 cells. The corner cells hold three lit quarters
// each (the top left one: both top quarters and the one below).
TEST(TerminalPicture, QuadrantBlocksOfASmallFrame) {
  EXPECT_EQ(
      (Lines{"▛▀▀▜", "▙▄▄▟"}),
      PictureLines(Frame(0x101, 8, 8), 4, 2, {PictureStyle::QuadrantBlocks, ColourDepth::None}));
}

// 8 x 8 pixels in 2 x 4 braille cells, a dot a pixel: the top left cell has
// dots 1, 2, 3 and 7 (its left column) and 4 (top right): 284Fh.
TEST(TerminalPicture, BrailleOfASmallFrame) {
  EXPECT_EQ((Lines{"⡏⠉⠉⢹", "⣇⣀⣀⣸"}),
            PictureLines(Frame(0x101, 8, 8), 4, 2, {PictureStyle::Braille, ColourDepth::None}));
}

// A full block is as tall as two pixels are wide: 4 x 6 pixels in 4 x 3.
TEST(TerminalPicture, FullBlocksOfASmallFrame) {
  EXPECT_EQ((Lines{"████", "█  █", "████"}),
            PictureLines(Frame(0x101, 4, 6), 4, 3, {PictureStyle::FullBlocks, ColourDepth::None}));
}

// 1024 x 768 in a 40 x 12 window: 11 rows, 22 quarters of 34.9 pixels;
// the 4:3 screen is 22 x 4 / 3 = 29.3 cell widths wide at that scale: 58
// whole quarters, 29 cells, with 5 blanks before them (and 6 after).
// 640 x 480 in 20 x 39 cells is 20 cells wide (40 quarters of 16 pixels)
// and 480 / 32 = 15 quarters high: 8 rows, the last holding the bottom edge
// in its upper half, 15 blank lines above and 16 below, so the status line
// would stay on the last row. An 8 x 8 frame is not enlarged in 200 x 59
// cells: it keeps a quarter a pixel across.
TEST(TerminalPicture, KeepsTheScreensProportionsWithBars) {
  const PictureOptions plain{PictureStyle::QuadrantBlocks, ColourDepth::None};
  std::string expected = "\x1b[0m\x1b[2J\x1b[H";
  for (const std::string& line : QuadrantFrame(29, 11)) expected += "     " + line + "\r\n";
  EXPECT_EQ(expected + "101h 1024x768 | Y/N/Esc",
            TerminalPicture(Frame(0x101, 1024, 768), {40, 12}, plain));

  Lines tall(15);
  tall.push_back("▛" + Repeat("▀", 18) + "▜");
  for (int row = 1; row < 7; ++row) tall.push_back("▌" + Repeat(" ", 18) + "▐");
  tall.push_back(Repeat("▀", 20));
  tall.resize(39);
  EXPECT_EQ(tall, PictureLines(Frame(0x101, 640, 480), 20, 39, plain));

  Lines small(28);
  for (const std::string& line : QuadrantFrame(4, 2)) small.push_back(Repeat(" ", 98) + line);
  small.resize(59);
  EXPECT_EQ(small, PictureLines(Frame(0x101, 8, 8), 200, 59, plain));
}

// The fitted sizes worked out from the rule: the scale in cell widths a
// pixel is the least of columns / width, 2 x rows / height (a cell being
// two widths tall), 1 / dots across a cell and 2 / dots down it; a dot
// count is the screen's size at that scale in whole dots, at least one.
struct FitCase {
  const char* name;
  int width, height, columns, rows;
  PictureStyle style;
  long dotsAcross, dotsDown;
  int cellsAcross, cellsDown, left, top;
};

void PrintTo(const FitCase& c, std::ostream* os) {
  *os << c.name;
}

class FittedSizes : public testing::TestWithParam<FitCase> {};

TEST_P(FittedSizes, KeepTheScreensProportions) {
  const FitCase& c = GetParam();
  const PictureFit fit = FitPicture(c.width, c.height, c.columns, c.rows, c.style);
  EXPECT_EQ(c.dotsAcross, fit.dotsAcross);
  EXPECT_EQ(c.dotsDown, fit.dotsDown);
  EXPECT_EQ(c.cellsAcross, fit.cellsAcross);
  EXPECT_EQ(c.cellsDown, fit.cellsDown);
  EXPECT_EQ(c.left, fit.left);
  EXPECT_EQ(c.top, fit.top);
}

constexpr PictureStyle Quadrants = PictureStyle::QuadrantBlocks;
constexpr PictureStyle Braille = PictureStyle::Braille;
constexpr PictureStyle Blocks = PictureStyle::FullBlocks;

INSTANTIATE_TEST_SUITE_P(
    Fits, FittedSizes,
    testing::Values(
        // 22 / 768: 58.7 quarters, 29.3 cells, across; 22 quarters down.
        FitCase{"NarrowWindow", 1024, 768, 40, 11, Quadrants, 58, 22, 29, 11, 5, 0},
        FitCase{"NarrowWindowBraille", 1024, 768, 40, 11, Braille, 58, 44, 29, 11, 5, 0},
        FitCase{"NarrowWindowBlocks", 1024, 768, 40, 11, Blocks, 29, 11, 29, 11, 5, 0},
        // 46 / 768: 122.7 quarters across.
        FitCase{"Standard", 1024, 768, 80, 23, Quadrants, 122, 46, 61, 23, 9, 0},
        // 38 / 768: 101.3 quarters, the last cell half used.
        FitCase{"OddQuarters", 1024, 768, 60, 19, Quadrants, 101, 38, 51, 19, 4, 0},
        // 20 / 640 across: 480 x 20 / 640 = 15 quarters down.
        FitCase{"TallWindow", 640, 480, 20, 39, Quadrants, 40, 15, 20, 8, 0, 15},
        // 10 / 768 and 10 / 480: 26.7 dots across.
        FitCase{"SmallestWindow", 1024, 768, 20, 5, Quadrants, 26, 10, 13, 5, 3, 0},
        FitCase{"SmallestWindowBraille", 640, 480, 20, 5, Braille, 26, 20, 13, 5, 3, 0},
        // 64 / 16000 = 28 / 7000: the window's both ways.
        FitCase{"ExactFit", 16000, 7000, 64, 14, Quadrants, 128, 28, 64, 14, 0, 0},
        // Never enlarged: at most 1 / 2 cell width a pixel for quarters and
        // braille, 1 for full blocks; a quarter or a full block is then two
        // pixels high, a braille dot one.
        FitCase{"SmallScreen", 8, 8, 80, 23, Quadrants, 8, 4, 4, 2, 38, 10},
        FitCase{"SmallScreenBraille", 320, 200, 200, 59, Braille, 320, 200, 160, 50, 20, 4},
        FitCase{"SmallScreenBlocks", 40, 30, 80, 23, Blocks, 40, 15, 40, 15, 20, 4},
        FitCase{"OnePixel", 1, 1, 20, 5, Quadrants, 1, 1, 1, 1, 9, 2},
        FitCase{"OnePixelBraille", 1, 1, 20, 5, Braille, 1, 1, 1, 1, 9, 2},
        FitCase{"OnePixelBlocks", 1, 1, 20, 5, Blocks, 1, 1, 1, 1, 9, 2},
        // 80 / 4096 and 46 / 4096: a line's other way is under a dot.
        FitCase{"VeryWide", 4096, 1, 80, 23, Quadrants, 160, 1, 80, 1, 0, 11},
        FitCase{"VeryTall", 1, 4096, 80, 23, Quadrants, 1, 46, 1, 23, 39, 0}),
    [](const testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

TEST(TerminalPicture, NoFitForAnEmptyScreenOrWindow) {
  const std::array<std::array<int, 4>, 4> sizes = {
      {{0, 480, 80, 23}, {640, 0, 80, 23}, {640, 480, 0, 23}, {640, 480, 80, -1}}};
  for (const auto& [width, height, columns, rows] : sizes) {
    const PictureFit fit = FitPicture(width, height, columns, rows, Quadrants);
    EXPECT_EQ(0, fit.cellsAcross + fit.cellsDown + fit.dotsAcross + fit.dotsDown);
  }
}

std::size_t CellsOf(const std::string& line) {
  std::size_t cells = 0;
  for (unsigned char byte : line) cells += (byte & 0xC0) != 0x80;
  return cells;
}

struct SizeCase {
  const char* name;
  int columns, rows;
  int left, cells, pictureRows;  // 640 x 480 fitted: blanks before it, its size
  std::string status;            // on one row under the picture
};

void PrintTo(const SizeCase& size, std::ostream* os) {
  *os << size.name;
}

class TerminalSizes : public testing::TestWithParam<SizeCase> {};

// The whole terminal: cleared, the picture filling the rows above the
// status line at the screen's proportions, centred, the status line on one
// row, shortened to the window's width; every edge of the frame whole at
// every size. Each window is wider than 4:3, so the picture is its rows
// high and 2 x rows x 4 / 3 cells across, in whole quarters (an even number
// here: 26 in the smallest window).
TEST_P(TerminalSizes, PictureFillsTheTerminalAboveTheStatusLine) {
  const SizeCase& size = GetParam();
  std::string shown = TerminalPicture(Frame(0x101, 640, 480), {size.columns, size.rows},
                                      {PictureStyle::QuadrantBlocks, ColourDepth::None});
  std::string expected = "\x1b[0m\x1b[2J\x1b[H";
  ASSERT_EQ(size.pictureRows, size.rows - 1);
  for (const std::string& line : QuadrantFrame(size.cells, size.pictureRows)) {
    ASSERT_EQ(CellsOf(line), static_cast<std::size_t>(size.cells));
    expected += Repeat(" ", size.left) + line + "\r\n";
  }
  ASSERT_LE(size.status.size(), static_cast<std::size_t>(size.columns));
  EXPECT_EQ(expected + size.status, shown);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, TerminalSizes,
    testing::Values(
        SizeCase{"Wide", 200, 61, 20, 160, 60,
                 "101h 640x480 256 colours | Y = I see the box, N or Enter = I don't, Esc = quit"},
        SizeCase{"Standard", 80, 25, 8, 64, 24,
                 "101h 640x480 256 colours | Y = I see the box, N or Enter = I don't, Esc = quit"},
        SizeCase{"Sixty", 60, 19, 6, 48, 18,
                 "101h 640x480 256 colours | Y = box, N = no box, Esc = quit"},
        SizeCase{"Forty", 46, 13, 7, 32, 12, "101h 640x480 | Y = box, N = no box, Esc = quit"},
        SizeCase{"Thirty", 30, 7, 7, 16, 6, "101h 640x480 | Y/N/Esc"},
        SizeCase{"Smallest", 20, 6, 3, 13, 5, "Y/N/Esc"}),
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
            PictureLines(Frame(0x101, 4, 6), 4, 3, {PictureStyle::Ascii, ColourDepth::None}));
  ScreenContents text = TextBox(3, 1);
  text.cells = {{0, 0, 0xDB, White}, {1, 0, 0x1B, White}, {2, 0, 'A', White}};
  EXPECT_EQ(Lines{"..A"}, PictureLines(text, 10, 5, {PictureStyle::Ascii, ColourDepth::None}));
}

// TERM=dumb: no escape sequence at all; the picture begins a line of its
// own and ends one. 40 x 20 pixels at a quarter a pixel across fill 20 x 5.
TEST(TerminalPicture, WithoutEscapesNothingIsClearedOrColoured) {
  std::string shown = TerminalPicture(Frame(0x101, 40, 20), {20, 6},
                                      {PictureStyle::QuadrantBlocks, ColourDepth::None, false});
  std::string expected = "\r\n";
  for (const std::string& line : QuadrantFrame(20, 5)) expected += line + "\r\n";
  EXPECT_EQ(expected + "101h 40x20 | Y/N/Esc\r\n", shown);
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

// A cell of several pixels takes the colour of the first in reading order:
// 2 x 4 pixels, a quarter each two high, in one cell.
TEST(TerminalPicture, CellTakesItsFirstPixelsColour) {
  ScreenContents screen;
  screen.mode = 0x101;
  screen.width = 2;
  screen.height = 4;
  screen.bitsPerPixel = 8;
  screen.pixels = {{0, 2, White}, {1, 0, Red}};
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
