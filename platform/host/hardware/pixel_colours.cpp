#include "platform/host/hardware/pixel_colours.h"

namespace pcsim {
namespace {

// The DAC holds 6 bits a channel; the top bits are repeated below them, so
// 3Fh gives FFh.
uint8_t FromSixBits(int level) {
  return static_cast<uint8_t>((level << 2) | (level >> 4));
}

uint8_t FromFiveBits(uint32_t level) {
  return static_cast<uint8_t>((level << 3) | (level >> 2));
}

Rgb SixBitColour(int red, int green, int blue) {
  return Rgb{FromSixBits(red), FromSixBits(green), FromSixBits(blue)};
}

// The 16 colours of the EGA.
constexpr int EgaColours[16][3] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0x2A}, {0x00, 0x2A, 0x00}, {0x00, 0x2A, 0x2A},
    {0x2A, 0x00, 0x00}, {0x2A, 0x00, 0x2A}, {0x2A, 0x15, 0x00}, {0x2A, 0x2A, 0x2A},
    {0x15, 0x15, 0x15}, {0x15, 0x15, 0x3F}, {0x15, 0x3F, 0x15}, {0x15, 0x3F, 0x3F},
    {0x3F, 0x15, 0x15}, {0x3F, 0x15, 0x3F}, {0x3F, 0x3F, 0x15}, {0x3F, 0x3F, 0x3F}};

constexpr int GreyLevels[16] = {0x00, 0x05, 0x08, 0x0B, 0x0E, 0x11, 0x14, 0x18,
                                0x1C, 0x20, 0x24, 0x28, 0x2D, 0x32, 0x38, 0x3F};

// Entries 20h-F7h: nine rings of 24 hues, at three brightnesses (each of
// three saturations). A ring's five levels run from its lowest to its
// highest channel value.
constexpr int RingLevels[9][5] = {
    {0x00, 0x10, 0x1F, 0x2F, 0x3F}, {0x1F, 0x27, 0x2F, 0x37, 0x3F}, {0x2D, 0x31, 0x36, 0x3A, 0x3F},
    {0x00, 0x07, 0x0E, 0x15, 0x1C}, {0x0E, 0x11, 0x15, 0x18, 0x1C}, {0x14, 0x16, 0x18, 0x1A, 0x1C},
    {0x00, 0x04, 0x08, 0x0C, 0x10}, {0x08, 0x0A, 0x0C, 0x0E, 0x10}, {0x0B, 0x0C, 0x0D, 0x0F, 0x10}};

// The hue ring from blue through magenta, red, yellow, green and cyan back
// to blue: each entry names a level (0-4) for red, green and blue.
constexpr int RingSteps[24][3] = {{0, 0, 4}, {1, 0, 4}, {2, 0, 4}, {3, 0, 4}, {4, 0, 4}, {4, 0, 3},
                                  {4, 0, 2}, {4, 0, 1}, {4, 0, 0}, {4, 1, 0}, {4, 2, 0}, {4, 3, 0},
                                  {4, 4, 0}, {3, 4, 0}, {2, 4, 0}, {1, 4, 0}, {0, 4, 0}, {0, 4, 1},
                                  {0, 4, 2}, {0, 4, 3}, {0, 4, 4}, {0, 3, 4}, {0, 2, 4}, {0, 1, 4}};

constexpr int FirstRingEntry = 0x20;
constexpr int LastRingEntry = 0xF7;

}  // namespace

Rgb VgaDefaultColour(uint8_t index) {
  if (index < 16) {
    return SixBitColour(EgaColours[index][0], EgaColours[index][1], EgaColours[index][2]);
  }
  if (index < FirstRingEntry) {
    int grey = GreyLevels[index - 16];
    return SixBitColour(grey, grey, grey);
  }
  if (index > LastRingEntry) return Rgb{};  // the last eight entries are black
  int ring = (index - FirstRingEntry) / 24;
  const int* step = RingSteps[(index - FirstRingEntry) % 24];
  const int* levels = RingLevels[ring];
  return SixBitColour(levels[step[0]], levels[step[1]], levels[step[2]]);
}

uint32_t DirectColourValue(const Rgb& colour, int bitsPerPixel) {
  int redBits = 5, greenBits = 5, blueBits = 5;
  if (bitsPerPixel == 16) greenBits = 6;
  if (bitsPerPixel == 24 || bitsPerPixel == 32) redBits = greenBits = blueBits = 8;
  auto scaled = [](uint8_t channel, int bits) {
    uint32_t most = (uint32_t{1} << bits) - 1;
    return (channel * most + 127) / 255;
  };
  return scaled(colour.red, redBits) << (greenBits + blueBits) |
         scaled(colour.green, greenBits) << blueBits | scaled(colour.blue, blueBits);
}

Rgb AttributeColour(uint8_t attribute) {
  return VgaDefaultColour(attribute & 0x0F);
}

Rgb PixelColour(uint32_t value, int bitsPerPixel) {
  if (bitsPerPixel <= 8) return VgaDefaultColour(static_cast<uint8_t>(value));
  if (bitsPerPixel == 24 || bitsPerPixel == 32) {
    return Rgb{static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 8),
               static_cast<uint8_t>(value)};
  }
  if (bitsPerPixel == 16) {
    uint32_t green = (value >> 5) & 0x3F;
    return Rgb{FromFiveBits((value >> 11) & 0x1F),
               static_cast<uint8_t>((green << 2) | (green >> 4)), FromFiveBits(value & 0x1F)};
  }
  return Rgb{FromFiveBits((value >> 10) & 0x1F), FromFiveBits((value >> 5) & 0x1F),
             FromFiveBits(value & 0x1F)};
}

}  // namespace pcsim
