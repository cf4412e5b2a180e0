// What the simulated screen shows: a text mode (80 x 25 after start-up), or
// a graphics mode's frame buffer of `bitsPerPixel` bits per pixel. The BIOS
// services and any other source of screen contents change it only through
// these functions.
#pragma once

#include <cstdint>
#include <functional>

namespace pcsim {

// A cleared text screen of columns x rows characters.
void ShowTextMode(uint16_t mode = 0x0003, uint16_t columns = 80, uint16_t rows = 25);
// A fresh frame buffer of width x height pixels, all 0.
void ShowGraphicsMode(uint16_t mode, uint16_t width, uint16_t height, uint8_t bitsPerPixel);
// Sets one pixel of the graphics mode to `value`, kept to the mode's bits
// per pixel: a palette index up to 8 bits, a direct colour above. Nothing
// happens outside the frame buffer or in a text mode.
void SetPixel(uint32_t x, uint32_t y, uint32_t value);
// The pixel's value, 0 outside the frame buffer and in a text mode.
uint32_t PixelValue(int x, int y);

// Counts every change of what the screen shows (mode switches, pixels).
uint32_t DisplayChangeCount();
// Calls `visit` with the column, row and value of every pixel that is not 0.
void ForEachLitPixel(const std::function<void(int x, int y, uint32_t value)>& visit);

}  // namespace pcsim
