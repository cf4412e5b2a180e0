/*
 * Turns raw pixel values into red, green and blue through PixelColour and compares them with a
 * table of expected colours. Each table row becomes a test of its own. Rows of 4 and 8 bits go
 * through the default palette, while rows of 15 bits and more split the value into colour fields.
 */
#include "platform/host/hardware/pixel_colours.h"
#include "support/case_names.h"

#include <gtest/gtest.h>

namespace pcsim {
namespace {

// Rows are brace-initialised in this order. The value has no meaning without its depth: full red
// is 7C00h at 15 bits but F800h at 16.
struct ColourCase {
  uint32_t value;
  int bitsPerPixel;
  Rgb colour;
};

class PixelColourOf : public ::testing::TestWithParam<ColourCase> {};

TEST_P(PixelColourOf, FollowsThePaletteOrTheDirectColourFields) {
  const ColourCase& c = GetParam();
  // Narrow fields must stretch to the full 0-255 range, which a plain shift would miss: 1Fh has to
  // give FFh, not F8h. At 16 bits, 0821h holds 1 in each field and gives 08h, 04h, 08h, because
  // green has six bits and the others five. Palette levels stretch likewise, 10h to 41h and 1Ch to
  // 71h.
  Rgb colour = PixelColour(c.value, c.bitsPerPixel);
  EXPECT_EQ(colour.red, c.colour.red);
  EXPECT_EQ(colour.green, c.colour.green);
  EXPECT_EQ(colour.blue, c.colour.blue);
}

// The default palette: EGA colours (6 is brown), greys, the hue rings at
// three brightnesses (6-bit levels 3Fh, 1Ch, 10h), black at the end.
INSTANTIATE_TEST_SUITE_P(
    Cases, PixelColourOf,
    ::testing::Values(ColourCase{0, 8, {0, 0, 0}}, ColourCase{1, 8, {0, 0, 0xAA}},
                      ColourCase{6, 8, {0xAA, 0x55, 0}}, ColourCase{7, 8, {0xAA, 0xAA, 0xAA}},
                      ColourCase{15, 4, {0xFF, 0xFF, 0xFF}}, ColourCase{16, 8, {0, 0, 0}},
                      ColourCase{23, 8, {0x61, 0x61, 0x61}}, ColourCase{31, 8, {0xFF, 0xFF, 0xFF}},
                      ColourCase{32, 8, {0, 0, 0xFF}}, ColourCase{36, 8, {0xFF, 0, 0xFF}},
                      ColourCase{40, 8, {0xFF, 0, 0}}, ColourCase{41, 8, {0xFF, 0x41, 0}},
                      ColourCase{44, 8, {0xFF, 0xFF, 0}}, ColourCase{48, 8, {0, 0xFF, 0}},
                      ColourCase{52, 8, {0, 0xFF, 0xFF}}, ColourCase{55, 8, {0, 0x41, 0xFF}},
                      ColourCase{56, 8, {0x7D, 0x7D, 0xFF}}, ColourCase{104, 8, {0, 0, 0x71}},
                      ColourCase{176, 8, {0, 0, 0x41}}, ColourCase{247, 8, {0x2C, 0x30, 0x41}},
                      ColourCase{248, 8, {0, 0, 0}}, ColourCase{255, 8, {0, 0, 0}},
                      ColourCase{0xF800, 16, {0xFF, 0, 0}}, ColourCase{0x07E0, 16, {0, 0xFF, 0}},
                      ColourCase{0x0821, 16, {0x08, 0x04, 0x08}},
                      ColourCase{0x7C00, 15, {0xFF, 0, 0}}, ColourCase{0x001F, 15, {0, 0, 0xFF}},
                      ColourCase{0x123456, 24, {0x12, 0x34, 0x56}},
                      ColourCase{0xFF123456, 32, {0x12, 0x34, 0x56}}),
    [](const ::testing::TestParamInfo<ColourCase>& info) {
      // Test names must be unique within the suite, so a new row needs a value and depth pair not
      // yet in the table.
      return "Value" + case_names::Hex(info.param.value, 2) + "At" +
             std::to_string(info.param.bitsPerPixel) + "Bits";
    });

}  // namespace
}  // namespace pcsim
