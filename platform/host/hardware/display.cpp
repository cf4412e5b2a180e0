/*
 * Holds the simulated screen as one shared state that a mode switch replaces whole and that pixel
 * and character writes then fill in. Writes that do not fit the current mode or its bounds are
 * dropped before they reach the state. Both maps are sparse and keyed by position in row order, so
 * the width set by the last mode switch is needed to turn a key back into a column and row.
 */
#include "platform/host/hardware/display.h"

#include <string>
#include <unordered_map>

#include "common/bios_functions.h"
#include "platform/host/base/hex_text.h"
namespace pcsim {
namespace {

struct DisplayState {
  bool graphics = false;
  uint16_t mode = video_function::StandardTextMode;
  uint16_t width = 80;  // characters in a text mode, pixels in a graphics mode
  uint16_t height = 25;
  uint8_t bitsPerPixel = 0;
  // Only the pixels written are kept: a profile's mode may be far larger
  // than any real screen.
  std::unordered_map<uint64_t, uint32_t> pixels;
  // The cells written in a text mode: character * 256 + attribute.
  std::unordered_map<uint64_t, uint16_t> cells;
};

DisplayState Display;
// Kept outside DisplayState so that a mode switch advances it instead of resetting it. An accepted
// write counts even when it stores the value already there.
uint32_t ChangeCount = 0;

bool InFrame(uint32_t x, uint32_t y) {
  return Display.graphics && x < Display.width && y < Display.height;
}

// Unique only while x is below the width, so callers check the bounds first. At width 80, column 5
// of row 2 gives 165; 165 % 80 and 165 / 80 give back 5 and 2.
uint64_t PixelIndex(uint32_t x, uint32_t y) {
  return static_cast<uint64_t>(y) * Display.width + x;
}

// A pixel holds as many bits as the mode gives it.
uint32_t KeptBits(uint32_t value) {
  // Shifting a 32-bit one by 32 or more is undefined, so such depths skip the mask.
  if (Display.bitsPerPixel == 0 || Display.bitsPerPixel >= 32) return value;
  return value & ((uint32_t{1} << Display.bitsPerPixel) - 1);
}

}  // namespace

void ResetDisplay() {
  ShowTextMode();
}

void ShowTextMode(uint16_t mode, uint16_t columns, uint16_t rows) {
  Display = DisplayState();
  Display.mode = mode;
  Display.width = columns;
  Display.height = rows;
  ++ChangeCount;
}

void ShowGraphicsMode(uint16_t mode, uint16_t width, uint16_t height, uint8_t bitsPerPixel) {
  Display = DisplayState();
  Display.graphics = true;
  Display.mode = mode;
  Display.width = width;
  Display.height = height;
  Display.bitsPerPixel = bitsPerPixel;
  ++ChangeCount;
}

void SetPixel(uint32_t x, uint32_t y, uint32_t value) {
  if (!InFrame(x, y)) return;
  ++ChangeCount;
  uint32_t kept = KeptBits(value);
  // A pixel of 0 is stored as no entry, which keeps the map's size equal to the lit count. At 8
  // bits, 100h is masked to 0 and erases too.
  if (kept == 0) {
    Display.pixels.erase(PixelIndex(x, y));
  } else {
    Display.pixels[PixelIndex(x, y)] = kept;
  }
}

void SetTextCell(uint32_t column, uint32_t row, uint8_t character, uint8_t attribute) {
  if (Display.graphics || column >= Display.width || row >= Display.height) return;
  ++ChangeCount;
  Display.cells[PixelIndex(column, row)] = static_cast<uint16_t>(character << 8 | attribute);
}

void ForEachTextCell(
    const std::function<void(int column, int row, uint8_t character, uint8_t attribute)>& visit) {
  for (const auto& [index, cell] : Display.cells) {
    visit(static_cast<int>(index % Display.width), static_cast<int>(index / Display.width),
          static_cast<uint8_t>(cell >> 8), static_cast<uint8_t>(cell & 0xFF));
  }
}

std::size_t TextCellCount() {
  return Display.cells.size();
}

uint32_t PixelValue(int x, int y) {
  if (x < 0 || y < 0 || !InFrame(static_cast<uint32_t>(x), static_cast<uint32_t>(y))) return 0;
  // Looked up with find, as operator[] would add an entry for an unlit pixel.
  auto found = Display.pixels.find(PixelIndex(static_cast<uint32_t>(x), static_cast<uint32_t>(y)));
  return found == Display.pixels.end() ? 0 : found->second;
}

uint32_t DisplayChangeCount() {
  return ChangeCount;
}

// The order is unspecified, and `visit` must not change the display: an insertion or a mode switch
// can invalidate the iteration.
void ForEachLitPixel(const std::function<void(int x, int y, uint32_t value)>& visit) {
  for (const auto& [index, value] : Display.pixels) {
    visit(static_cast<int>(index % Display.width), static_cast<int>(index / Display.width), value);
  }
}

bool DisplayIsGraphics() {
  return Display.graphics;
}
uint16_t DisplayMode() {
  return Display.mode;
}
int DisplayWidth() {
  return Display.width;
}
int DisplayHeight() {
  return Display.height;
}
int DisplayBitsPerPixel() {
  return Display.bitsPerPixel;
}

uint32_t Pixel(int x, int y) {
  return PixelValue(x, y);
}

std::size_t LitPixelCount() {
  return Display.pixels.size();
}

std::string DisplayReport() {
  std::string size = std::to_string(Display.width) + "x" + std::to_string(Display.height);
  if (!Display.graphics && Display.mode == video_function::StandardTextMode) return "text " + size;
  std::string mode = "mode " + HexText(Display.mode, 4) + " ";
  if (!Display.graphics) return mode + "text " + size;
  return mode + size + "x" + std::to_string(Display.bitsPerPixel);
}

}  // namespace pcsim
