// The colour a pixel value of the simulated display stands for: an entry of
// the VGA's default palette up to 8 bits per pixel, a direct colour above.
#pragma once

#include <cstdint>

namespace pcsim {

struct Rgb {
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
  bool operator==(const Rgb& other) const {
    return red == other.red && green == other.green && blue == other.blue;
  }
};

// The 256 colours the VGA's DAC holds after a mode set, 8 bits a channel.
Rgb VgaDefaultColour(uint8_t index);
// 8 bits per pixel and fewer: the palette entry. 16 bits: 5:6:5. 24 and 32
// bits: 8:8:8. Any other depth above 8 bits: 5:5:5 in the low 15 bits.
Rgb PixelColour(uint32_t value, int bitsPerPixel);
// The value that gives `colour` in a mode of more than 8 bits per pixel, as
// PixelColour reads it: each channel scaled to its bits and rounded.
uint32_t DirectColourValue(const Rgb& colour, int bitsPerPixel);
// The colour of a text attribute's foreground (its low four bits), one of
// the 16 colours of the standard palette.
Rgb AttributeColour(uint8_t attribute);

}  // namespace pcsim
