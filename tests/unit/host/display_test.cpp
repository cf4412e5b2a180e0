#include <gtest/gtest.h>

#include <tuple>
#include <utility>
#include <vector>

#include "host_test_support.h"
#include "platform/host/hardware/display.h"
#include "support/case_names.h"

namespace pcsim {
namespace {

const char* const Modes = R"({"vbe": {"modes": {
    "0x101": {"attributes": "0x9f", "x": 640, "y": 480, "bpp": 8},
    "0x110": {"attributes": "0x1f", "x": 320, "y": 200, "bpp": 15},
    "0x108": {"attributes": "0xf", "x": 80, "y": 60, "bpp": 4}}}})";

RegisterSet SetMode(uint16_t mode) {
  RegisterSet in;
  in.ax = 0x4F02;
  in.bx = mode;
  return Raise(0x10, in);
}

void Plot(uint16_t x, uint16_t y, uint8_t colour) {
  RegisterSet in;
  in.ax = static_cast<uint16_t>(0x0C00 | colour);
  in.cx = x;
  in.dx = y;
  RegisterSet out = Raise(0x10, in);
  EXPECT_TRUE(SameRegisters(out, in));
}

struct ModeSwitch {
  uint16_t from;  // 0: stay in text
  uint16_t to;
  bool graphics;
  uint16_t mode;
  int width, height, bpp;
};

class VbeSetMode : public ::testing::TestWithParam<ModeSwitch> {};

TEST_P(VbeSetMode, SwitchesToGraphicsModesAndBackToText) {
  StartMachine(Modes);
  const ModeSwitch& step = GetParam();
  if (step.from != 0) SetMode(step.from);
  EXPECT_EQ(SetMode(step.to).ax, 0x004F);
  EXPECT_EQ(DisplayIsGraphics(), step.graphics);
  EXPECT_EQ(DisplayMode(), step.mode);
  EXPECT_EQ(DisplayWidth(), step.width);
  EXPECT_EQ(DisplayHeight(), step.height);
  EXPECT_EQ(DisplayBitsPerPixel(), step.bpp);
}

INSTANTIATE_TEST_SUITE_P(Steps, VbeSetMode,
                         ::testing::Values(ModeSwitch{0, 0x101, true, 0x101, 640, 480, 8},
                                           ModeSwitch{0, 0x110, true, 0x110, 320, 200, 15},
                                           ModeSwitch{0x101, 0x0003, false, 0x0003, 80, 25, 0},
                                           // A text mode of the profile is its characters; an
                                           // unknown mode changes nothing.
                                           ModeSwitch{0x101, 0x108, false, 0x108, 80, 60, 0},
                                           ModeSwitch{0x101, 0x4101, true, 0x101, 640, 480, 8},
                                           ModeSwitch{0, 0x108, false, 0x108, 80, 60, 0},
                                           ModeSwitch{0x108, 0x0003, false, 0x0003, 80, 25, 0},
                                           ModeSwitch{0x110, 0x101, true, 0x101, 640, 480, 8}),
                         [](const ::testing::TestParamInfo<ModeSwitch>& info) {
                           return "From" + case_names::Hex(info.param.from, 4) + "To" +
                                  case_names::Hex(info.param.to, 4);
                         });

TEST(PixelWrite, SetsPixelsInsideTheGraphicsModeOnly) {
  StartMachine(Modes);
  Plot(0, 0, 15);  // text mode: nothing
  SetMode(0x101);
  EXPECT_EQ(LitPixelCount(), 0u);
  Plot(0, 0, 15);
  Plot(639, 479, 7);
  Plot(640, 0, 15);  // outside
  Plot(0, 480, 15);
  Plot(0xFFFF, 0xFFFF, 15);
  EXPECT_EQ(Pixel(0, 0), 15);
  EXPECT_EQ(Pixel(639, 479), 7);
  EXPECT_EQ(Pixel(1, 0), 0);
  EXPECT_EQ(Pixel(640, 0), 0);
  EXPECT_EQ(Pixel(-1, 0), 0);
  EXPECT_EQ(LitPixelCount(), 2u);
  Plot(0, 0, 0);
  EXPECT_EQ(LitPixelCount(), 1u);
  // A new mode starts with a clear frame buffer.
  SetMode(0x110);
  EXPECT_EQ(LitPixelCount(), 0u);
  SetMode(0x0003);
  Plot(1, 1, 15);
  EXPECT_EQ(LitPixelCount(), 0u);
  EXPECT_EQ(Pixel(1, 1), 0);
}

// Whatever feeds the display, a pixel keeps the mode's bits: a palette index
// up to 8 bits, a direct colour above.
TEST(PixelWrite, KeepsTheModesBitsPerPixel) {
  StartMachine(Modes);
  SetMode(0x108);
  SetPixel(0, 0, 15);  // a text mode has no pixels
  EXPECT_EQ(LitPixelCount(), 0u);
  ShowGraphicsMode(0x102, 800, 600, 4);
  SetPixel(1, 1, 0x1F);
  EXPECT_EQ(PixelValue(1, 1), 0x0Fu);
  SetPixel(2, 1, 0x10);  // nothing left of it: black, not stored
  EXPECT_EQ(LitPixelCount(), 1u);
  ShowGraphicsMode(0x111, 640, 480, 16);
  SetPixel(639, 479, 0x1F800);
  EXPECT_EQ(PixelValue(639, 479), 0xF800u);
  ShowGraphicsMode(0x11B, 1280, 1024, 32);
  SetPixel(5, 6, 0xFF123456);
  EXPECT_EQ(Pixel(5, 6), 0xFF123456u);
  std::vector<std::tuple<int, int, uint32_t>> lit;
  ForEachLitPixel([&](int x, int y, uint32_t value) { lit.emplace_back(x, y, value); });
  EXPECT_EQ(lit, (std::vector<std::tuple<int, int, uint32_t>>{{5, 6, 0xFF123456}}));
}

TEST(DisplayReportTest, NamesTheModeInForce) {
  StartMachine(Modes);
  EXPECT_EQ(DisplayReport(), "text 80x25");
  SetMode(0x110);
  EXPECT_EQ(DisplayReport(), "mode 0110 320x200x15");
  SetMode(0x108);
  EXPECT_EQ(DisplayReport(), "mode 0108 text 80x60");
  StartBuiltinMachine("default");
  SetMode(0x105);
  EXPECT_EQ(DisplayReport(), "mode 0105 1024x768x8");
}

// The pixel write in a direct-colour mode: with "palette" (the default)
// AL's low four bits name a colour of the standard palette, written in the
// mode's format (colour 15, white: 7FFFh at 5:5:5, FFFFh at 5:6:5,
// FFFFFFh at 8:8:8; colour 1, blue AAh: 21 of 31 is 15h, 42 of 63 would be
// green's); with "raw" AL itself.
struct DirectCase {
  const char* pixelWrite;  // the profile's direct_colour_pixel ("" for none)
  int bpp;
  uint8_t colour;
  uint32_t value;
};

class DirectColourPixelWrite : public ::testing::TestWithParam<DirectCase> {};

TEST_P(DirectColourPixelWrite, WritesThePaletteColourOrTheRawValue) {
  const DirectCase& c = GetParam();
  std::string key =
      *c.pixelWrite ? std::string(R"("direct_colour_pixel": ")") + c.pixelWrite + "\", " : "";
  StartMachine(R"({"vbe": {)" + key +
               R"("modes": {"0x110": {"attributes": "0x1f", "x": 4, "y": 4, "bpp": )" +
               std::to_string(c.bpp) + "}}}}");
  SetMode(0x110);
  Plot(1, 2, c.colour);
  EXPECT_EQ(PixelValue(1, 2), c.value);
}

INSTANTIATE_TEST_SUITE_P(
    Writes, DirectColourPixelWrite,
    ::testing::Values(DirectCase{"", 15, 15, 0x7FFF}, DirectCase{"palette", 16, 15, 0xFFFF},
                      DirectCase{"palette", 24, 15, 0xFFFFFF},
                      DirectCase{"palette", 32, 15, 0xFFFFFF}, DirectCase{"palette", 16, 1, 0x15},
                      DirectCase{"palette", 16, 0x1F, 0xFFFF}, DirectCase{"raw", 15, 15, 0x0F},
                      DirectCase{"raw", 32, 15, 0x0F}, DirectCase{"raw", 16, 0xC4, 0xC4},
                      DirectCase{"none", 16, 15, 0}, DirectCase{"none", 32, 15, 0}),
    [](const ::testing::TestParamInfo<DirectCase>& info) {
      const DirectCase& c = info.param;
      return std::string(*c.pixelWrite ? c.pixelWrite : "default") + std::to_string(c.bpp) +
             "BitsColour" + case_names::Hex(c.colour, 2);
    });

// A palette-mode pixel stays the index whatever the key says.
TEST(PixelWrite, PaletteModesKeepTheIndex) {
  StartMachine(R"({"vbe": {"direct_colour_pixel": "palette", "modes": {
      "0x101": {"attributes": "0x9f", "x": 8, "y": 8, "bpp": 8}}}})");
  SetMode(0x101);
  Plot(0, 0, 15);
  EXPECT_EQ(PixelValue(0, 0), 15u);
}

// Where a pixel of a mode of 8 bits or fewer lands: "frame" (the default)
// at its column and row; "window" at the byte row x bytes per line +
// column (a column byte of 8 pixels in a 4-bit mode) cut to 16 bits;
// "none" nowhere. A standard VGA mode (below 100h) keeps the frame.
struct IndexedCase {
  const char* name;
  const char* keys;  // the profile's packed_pixel and planar_pixel
  uint16_t mode;
  uint16_t x, y;
  std::vector<std::pair<int, int>> lit;
};

class IndexedPixelWrite : public ::testing::TestWithParam<IndexedCase> {};

TEST_P(IndexedPixelWrite, LandsWhereTheBiosPutsIt) {
  const IndexedCase& c = GetParam();
  StartMachine(std::string(R"({"vbe": {)") + c.keys + R"( "modes": {
      "0x101": {"attributes": "0x9f", "x": 640, "y": 480, "bpp": 8, "bytes_per_line": 640},
      "0x104": {"attributes": "0x1f", "x": 1024, "y": 768, "bpp": 4, "bytes_per_line": 128},
      "0x12": {"attributes": "0x1f", "x": 640, "y": 480, "bpp": 4, "bytes_per_line": 80}}}})");
  SetMode(c.mode);
  Plot(c.x, c.y, 15);
  std::vector<std::pair<int, int>> lit;
  ForEachLitPixel([&](int x, int y, uint32_t value) {
    EXPECT_EQ(value, 15u);
    lit.emplace_back(x, y);
  });
  EXPECT_EQ(lit, c.lit);
}

const char* const SeaBiosKeys = R"("packed_pixel": "window", "planar_pixel": "none",)";

INSTANTIATE_TEST_SUITE_P(
    Writes, IndexedPixelWrite,
    ::testing::Values(
        IndexedCase{"PackedFrameByDefault", "", 0x101, 10, 200, {{10, 200}}},
        IndexedCase{"PlanarFrameByDefault", "", 0x104, 9, 600, {{9, 600}}},
        // 200 x 640 + 10 = 128010, 62474 in 16 bits: row 97, column 394.
        IndexedCase{"PackedWindowWraps", SeaBiosKeys, 0x101, 10, 200, {{394, 97}}},
        IndexedCase{"PackedWindowBelow64K", SeaBiosKeys, 0x101, 5, 3, {{5, 3}}},
        // 600 x 128 + 9 / 8 = 76801, 11265 in 16 bits: row 88, byte 1.
        IndexedCase{"PlanarWindowWraps", R"("planar_pixel": "window",)", 0x104, 9, 600, {{9, 88}}},
        IndexedCase{"PlanarNone", SeaBiosKeys, 0x104, 9, 600, {}},
        IndexedCase{"PackedNone", R"("packed_pixel": "none",)", 0x101, 10, 200, {}},
        IndexedCase{"StandardModeKeepsTheFrame",
                    R"("packed_pixel": "none", "planar_pixel": "none",)",
                    0x12,
                    639,
                    479,
                    {{639, 479}}}),
    [](const ::testing::TestParamInfo<IndexedCase>& info) { return info.param.name; });

// With text_mode_pixel, a pixel write in a text mode of the profile puts
// the character in the cell at CX, DX with AL as its attribute; outside
// the screen, in 80 x 25 text and without the key, nothing happens.
TEST(PixelWrite, TextModeCellsTakeTheCharacter) {
  StartMachine(R"({"vbe": {"text_mode_pixel": "A", "modes": {
      "0x109": {"attributes": "0xf", "x": 132, "y": 25}}}})");
  Plot(0, 0, 15);  // 80 x 25 text: the console's
  EXPECT_EQ(TextCellCount(), 0u);
  SetMode(0x109);
  Plot(131, 24, 0x0F);
  Plot(132, 0, 0x0F);
  Plot(0, 25, 0x0F);
  std::vector<std::tuple<int, int, uint8_t, uint8_t>> cells;
  ForEachTextCell([&](int column, int row, uint8_t character, uint8_t attribute) {
    cells.emplace_back(column, row, character, attribute);
  });
  EXPECT_EQ(cells, (std::vector<std::tuple<int, int, uint8_t, uint8_t>>{{131, 24, 'A', 0x0F}}));
  EXPECT_EQ(LitPixelCount(), 0u);
  SetMode(0x0003);
  EXPECT_EQ(TextCellCount(), 0u);

  StartMachine(R"({"vbe": {"modes": {"0x109": {"attributes": "0xf", "x": 132, "y": 25}}}})");
  SetMode(0x109);
  Plot(1, 1, 0x0F);
  EXPECT_EQ(TextCellCount(), 0u);
}

// A frame in video memory is read where it lies: rows a pitch apart however
// they overlap, and addresses past the end wrapping round to the start; a
// pixel whose kept bits are all 0 is not lit.
struct MemoryFrameCase {
  const char* name;
  std::vector<uint8_t> memory;
  uint32_t start, pitch;
  uint16_t width, height;
  uint8_t bitsPerPixel;
  std::vector<std::tuple<int, int, uint32_t>> lit;  // in reading order
};

class FrameInVideoMemory : public ::testing::TestWithParam<MemoryFrameCase> {};

std::vector<uint8_t> MemoryWith(std::size_t size,
                                std::vector<std::pair<std::size_t, uint8_t>> set) {
  std::vector<uint8_t> memory(size, 0);
  for (const auto& [at, value] : set) memory[at] = value;
  return memory;
}

TEST_P(FrameInVideoMemory, ReadsEachPixelWhereItLies) {
  const MemoryFrameCase& c = GetParam();
  StartMachine(Modes);
  ShowGraphicsMode(
      0x101, c.width, c.height, c.bitsPerPixel,
      FrameInMemory{c.memory.data(), static_cast<uint32_t>(c.memory.size()), c.start, c.pitch});
  std::vector<std::tuple<int, int, uint32_t>> lit;
  ForEachLitPixel([&](int x, int y, uint32_t value) {
    lit.emplace_back(x, y, value);
    EXPECT_EQ(Pixel(x, y), value);
  });
  EXPECT_EQ(lit, c.lit);
  EXPECT_EQ(LitPixelCount(), c.lit.size());
  // A pixel write cannot change what the memory holds.
  SetPixel(0, 0, 0xFF);
  EXPECT_EQ(LitPixelCount(), c.lit.size());
  ForgetVideoMemory(c.memory.data());
  EXPECT_EQ(DisplayReport(), "text 80x25");
}

INSTANTIATE_TEST_SUITE_P(
    Frames, FrameInVideoMemory,
    ::testing::Values(
        // Each row a byte after the last: byte 7 is on every row once.
        MemoryFrameCase{"RowsOverlap",
                        MemoryWith(64, {{7, 5}}),
                        0,
                        1,
                        8,
                        8,
                        8,
                        {{7, 0, 5},
                         {6, 1, 5},
                         {5, 2, 5},
                         {4, 3, 5},
                         {3, 4, 5},
                         {2, 5, 5},
                         {1, 6, 5},
                         {0, 7, 5}}},
        MemoryFrameCase{"EveryRowTheSame",
                        MemoryWith(16, {{2, 9}}),
                        0,
                        0,
                        4,
                        3,
                        8,
                        {{2, 0, 9}, {2, 1, 9}, {2, 2, 9}}},
        // Row 0 is bytes 12-15 and 0-3, row 1 bytes 4-11.
        MemoryFrameCase{"RowsWrapRoundTheEnd",
                        MemoryWith(16, {{13, 4}, {1, 3}, {6, 2}}),
                        12,
                        8,
                        8,
                        2,
                        8,
                        {{1, 0, 4}, {5, 0, 3}, {2, 1, 2}}},
        // Pixel 1 is bytes 15 and 0.
        MemoryFrameCase{
            "PixelAcrossTheEnd", MemoryWith(16, {{0, 0x12}}), 13, 16, 2, 1, 16, {{1, 0, 0x1200}}},
        // Bit 15 is no part of a 15-bit pixel.
        MemoryFrameCase{"FifteenBits",
                        MemoryWith(8, {{1, 0x80}, {2, 0x01}, {3, 0x80}}),
                        0,
                        4,
                        2,
                        1,
                        15,
                        {{1, 0, 0x0001}}},
        MemoryFrameCase{
            "TwentyFourBits", MemoryWith(16, {{5, 0xAB}}), 0, 6, 2, 2, 24, {{1, 0, 0xAB0000}}},
        // 256 zero bytes are compared at once, the rest one by one.
        MemoryFrameCase{"LitPastLongZeros",
                        MemoryWith(1024, {{700, 1}, {1023, 2}}),
                        0,
                        1000,
                        1000,
                        1,
                        8,
                        {{700, 0, 1}}},
        MemoryFrameCase{"PlanarIsNotPictured", MemoryWith(16, {{0, 0xFF}}), 0, 4, 8, 2, 4, {}}),
    [](const ::testing::TestParamInfo<MemoryFrameCase>& info) { return info.param.name; });

// The walk stops at the row it is given, so a row's pixels never cost a
// look at the rows after it.
TEST(FrameInVideoMemory, NextLitPixelStopsAtTheRowGiven) {
  StartMachine(Modes);
  std::vector<uint8_t> memory = MemoryWith(64, {{3, 1}, {40, 2}});
  ShowGraphicsMode(0x101, 8, 8, 8, FrameInMemory{memory.data(), 64, 0, 8});
  int x = 4;
  int y = 0;
  uint32_t value = 0;
  EXPECT_FALSE(NextLitPixel(x, y, value, 5));
  EXPECT_TRUE(NextLitPixel(x, y, value));
  EXPECT_EQ(std::make_tuple(x, y, value), std::make_tuple(0, 5, 2u));
  ForgetVideoMemory(memory.data());
}

}  // namespace
}  // namespace pcsim
