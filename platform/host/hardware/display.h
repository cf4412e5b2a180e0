// What the simulated screen shows: a text mode (80 x 25 after start-up), or
// a graphics mode's frame buffer of `bitsPerPixel` bits per pixel. The BIOS
// services and any other source of screen contents change it only through
// these functions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace pcsim {

// 80 x 25 text (mode 0003h), no pixels.
void ResetDisplay();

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
// Puts a character with its attribute in the cell at `column`, `row` of a
// text mode; nothing happens outside the screen or in a graphics mode.
void SetTextCell(uint32_t column, uint32_t row, uint8_t character, uint8_t attribute);
// Calls `visit` with the column, row, character and attribute of every cell
// written since the text mode was set.
void ForEachTextCell(
    const std::function<void(int column, int row, uint8_t character, uint8_t attribute)>& visit);
std::size_t TextCellCount();

// Counts every change of what the screen shows (mode switches, pixels).
uint32_t DisplayChangeCount();
// Calls `visit` with the column, row and value of every pixel that is not 0.
void ForEachLitPixel(const std::function<void(int x, int y, uint32_t value)>& visit);

// What the screen shows now: 80 x 25 text (mode 0003h), a text mode of
// the profile set through 4F02h (its columns and rows), or a graphics mode.
bool DisplayIsGraphics();
uint16_t DisplayMode();
int DisplayWidth();
int DisplayHeight();
int DisplayBitsPerPixel();     // 0 in text mode
uint32_t Pixel(int x, int y);  // 0 outside the frame buffer and in text mode
std::size_t LitPixelCount();   // pixels of the frame buffer that are not 0
// "text 80x25", "mode 0108 text 80x60" or "mode 0105 1024x768x8".
std::string DisplayReport();

}  // namespace pcsim
