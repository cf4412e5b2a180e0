// What the simulated screen shows: a text mode (80 x 25 after start-up), or
// a graphics mode's frame buffer of `bitsPerPixel` bits per pixel. The BIOS
// services and any other source of screen contents change it only through
// these functions.
#pragma once

#include <climits>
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

// A frame that lies in an adapter's video memory, read there whenever a
// pixel is wanted: row y begins `start` + y x `pitch` bytes in, whatever the
// pitch (rows may overlap), and an address past the end wraps round to the
// start, as the adapter reads it. `bytes` stays the display's until
// ForgetVideoMemory.
struct FrameInMemory {
  const uint8_t* bytes = nullptr;
  uint32_t size = 0;
  uint32_t start = 0;
  uint32_t pitch = 0;
};
// A graphics mode whose pixels are those of `frame`, 8, 15, 16, 24 or 32
// bits each; at any other depth (the planar modes) the screen stays black.
void ShowGraphicsMode(uint16_t mode, uint16_t width, uint16_t height, uint8_t bitsPerPixel,
                      const FrameInMemory& frame);
// The frame's memory changed under it.
void NoteFrameMemoryWritten();
// `bytes` is about to be freed: a frame read from there gives way to text.
void ForgetVideoMemory(const uint8_t* bytes);

// Sets one pixel of the graphics mode to `value`, kept to the mode's bits
// per pixel: a palette index up to 8 bits, a direct colour above. Nothing
// happens outside the frame buffer, in a text mode, or on a frame read
// from video memory (whose pixels are the memory's).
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
// The first pixel that is not 0 at or after column `x` of row `y`, in
// reading order, in the rows before `endRow`: false when there is none,
// else `x`, `y` and `value` are that pixel's. Whoever walks the screen this
// way reads no more of a frame than it asks for, and none of it twice.
bool NextLitPixel(int& x, int& y, uint32_t& value, int endRow = INT_MAX);
// Calls `visit` with the column, row and value of every pixel that is not
// 0, in reading order.
void ForEachLitPixel(const std::function<void(int x, int y, uint32_t value)>& visit);

// What the screen shows now: 80 x 25 text (mode 0003h), a text mode of
// the profile set through 4F02h (its columns and rows), or a graphics mode.
bool DisplayIsGraphics();
uint16_t DisplayMode();
int DisplayWidth();
int DisplayHeight();
int DisplayBitsPerPixel();     // 0 in text mode
uint32_t Pixel(int x, int y);  // 0 outside the frame buffer and in text mode
std::size_t LitPixelCount();   // pixels of the frame buffer that are not 0 (reads them all)
// "text 80x25", "mode 0108 text 80x60" or "mode 0105 1024x768x8".
std::string DisplayReport();

}  // namespace pcsim
