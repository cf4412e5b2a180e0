/*
 * Holds the simulated screen as one shared state: text mode, or a graphics mode with a sparse map
 * from pixel index to colour. The mode functions replace that state, the two pixel writers change
 * the map after a bounds check, and the queries read it. A mode must be shown before its pixels
 * are written, since each switch starts with an empty map.
 */
#include "platform/host/bios/display.h"

#include <cstdio>
#include <unordered_map>

#include "platform/host/bios/bios_services.h"
#include "platform/host/machine.h"
#include "platform/host/pcsim.h"

namespace pcsim {
namespace {

constexpr uint16_t TextMode = 0x0003;
constexpr int TextColumns = 80;
constexpr int TextRows = 25;

struct DisplayState {
  bool graphics = false;
  uint16_t mode = TextMode;
  uint16_t width = 0;
  uint16_t height = 0;
  uint8_t bitsPerPixel = 0;
  // Only the pixels written are kept: a profile's mode may be far larger
  // than any real screen.
  std::unordered_map<uint32_t, uint8_t> pixels;
};

DisplayState Display;
// Kept outside DisplayState, so a mode switch adds to the count instead of setting it back to 0.
uint32_t ChangeCount = 0;

bool InFrame(uint32_t x, uint32_t y) {
  return Display.graphics && x < Display.width && y < Display.height;
}

uint32_t PixelIndex(uint32_t x, uint32_t y) {
  // Rows follow each other: at width 640, column 5 of row 1 is 645. With 16-bit sizes the largest
  // index still fits 32 bits.
  return y * Display.width + x;
}

}  // namespace

void ResetDisplay() {
  ShowTextMode();
}

void ShowTextMode() {
  Display = DisplayState();
  ++ChangeCount;
}

void ShowGraphicsMode(uint16_t mode, uint16_t width, uint16_t height, uint8_t bitsPerPixel) {
  // Old pixels must go along with the old width, because their indexes would mean other places at
  // a new one.
  Display = DisplayState();
  Display.graphics = true;
  Display.mode = mode;
  Display.width = width;
  Display.height = height;
  Display.bitsPerPixel = bitsPerPixel;
  ++ChangeCount;
}

uint32_t DisplayChangeCount() {
  return ChangeCount;
}

void ForEachLitPixel(const std::function<void(int x, int y)>& visit) {
  // Undoes PixelIndex, in no particular order. An entry exists only after InFrame passed, so the
  // width is not 0 here. `visit` must not write pixels, as that could invalidate the iteration.
  for (const auto& [index, colour] : Display.pixels) {
    visit(static_cast<int>(index % Display.width), static_cast<int>(index / Display.width));
  }
}

void SetPixel(uint32_t x, uint32_t y, uint32_t value) {
  if (!InFrame(x, y)) return;
  ++ChangeCount;
  // Dark pixels have no entry, which lets LitPixelCount be the size of the map.
  if (value == 0) {
    Display.pixels.erase(PixelIndex(x, y));
  } else {
    // A byte per pixel is kept: a direct colour is kept as lit.
    Display.pixels[PixelIndex(x, y)] = value > 0xFF ? 0xFF : static_cast<uint8_t>(value);
  }
}

// CX = column, DX = row, AL = colour; no register is answered.
void WriteGraphicsPixel(const RegisterSet& in, RegisterSet&) {
  if (!InFrame(in.cx, in.dx)) return;
  uint8_t colour = LowByte(in.ax);
  // Counts each write inside the frame, even one that leaves the colour as it was.
  ++ChangeCount;
  if (colour == 0) {
    Display.pixels.erase(PixelIndex(in.cx, in.dx));
  } else {
    Display.pixels[PixelIndex(in.cx, in.dx)] = colour;
  }
}

bool DisplayIsGraphics() {
  return Display.graphics;
}
uint16_t DisplayMode() {
  return Display.mode;
}
int DisplayWidth() {
  return Display.graphics ? Display.width : TextColumns;
}
int DisplayHeight() {
  return Display.graphics ? Display.height : TextRows;
}
int DisplayBitsPerPixel() {
  return Display.bitsPerPixel;
}

uint8_t Pixel(int x, int y) {
  if (x < 0 || y < 0 || !InFrame(static_cast<uint32_t>(x), static_cast<uint32_t>(y))) return 0;
  auto found = Display.pixels.find(PixelIndex(static_cast<uint32_t>(x), static_cast<uint32_t>(y)));
  return found == Display.pixels.end() ? 0 : found->second;
}

std::size_t LitPixelCount() {
  return Display.pixels.size();
}

std::string DisplayReport() {
  if (!Display.graphics) {
    return "text " + std::to_string(TextColumns) + "x" + std::to_string(TextRows);
  }
  char report[64];
  std::snprintf(report, sizeof report, "mode %04X %ux%ux%u", Display.mode, Display.width,
                Display.height, Display.bitsPerPixel);
  return report;
}

}  // namespace pcsim
