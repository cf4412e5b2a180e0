// What the simulated screen shows: 80 x 25 text, or a graphics mode's frame
// buffer of one byte per pixel.
#pragma once

#include <cstdint>
#include <functional>

namespace pcsim {

void ShowTextMode();
// A fresh frame buffer of width x height pixels, all 0.
void ShowGraphicsMode(uint16_t mode, uint16_t width, uint16_t height, uint8_t bitsPerPixel);

// Sets one pixel of the graphics mode to `value` as the adapter holds it: a
// palette index, or a direct colour; 0 is dark. Nothing happens outside the
// frame buffer or in text mode.
void SetPixel(uint32_t x, uint32_t y, uint32_t value);

// Counts every change of what the screen shows (mode switches, pixels).
uint32_t DisplayChangeCount();
// Calls `visit` with the column and row of every pixel that is not 0.
void ForEachLitPixel(const std::function<void(int x, int y)>& visit);

}  // namespace pcsim
