// What the simulated screen shows: 80 x 25 text, or a graphics mode's frame
// buffer of one byte per pixel.
#pragma once

#include <cstdint>

namespace pcsim {

void ShowTextMode();
// A fresh frame buffer of width x height pixels, all 0.
void ShowGraphicsMode(uint16_t mode, uint16_t width, uint16_t height, uint8_t bitsPerPixel);

}  // namespace pcsim
