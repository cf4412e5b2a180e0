#include "platform/host/hardware/display.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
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
  // Only the pixels written are kept, in reading order: a profile's mode
  // may be far larger than any real screen.
  std::map<uint64_t, uint32_t> pixels;
  // Or the frame lies in video memory (`inMemory.bytes` set) and is read
  // there: a copy would cost as much as the frame holds, however little of
  // it is shown. `bytesPerPixel` 0: a depth that is not pictured.
  FrameInMemory inMemory;
  unsigned bytesPerPixel = 0;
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

unsigned PicturedBytesPerPixel(uint8_t bitsPerPixel) {
  switch (bitsPerPixel) {
    case 8:
      return 1;
    case 15:
    case 16:
      return 2;
    case 24:
      return 3;
    case 32:
      return 4;
    default:
      return 0;
  }
}

bool InMemory() {
  return Display.inMemory.bytes != nullptr;
}

// Where the byte `at` bytes past the start of video memory lies: the
// adapter's addresses wrap round its memory.
uint32_t Wrapped(uint64_t at) {
  return static_cast<uint32_t>(at % Display.inMemory.size);
}

uint64_t RowStart(uint32_t y) {
  return Display.inMemory.start + uint64_t{y} * Display.inMemory.pitch;
}

uint32_t MemoryPixel(uint64_t at) {
  uint32_t value = 0;
  for (unsigned i = 0; i < Display.bytesPerPixel; ++i) {
    value |= static_cast<uint32_t>(Display.inMemory.bytes[Wrapped(at + i)]) << (8 * i);
  }
  return KeptBits(value);
}

// How many of the `count` bytes from `bytes` on are 0 before the first that
// is not, compared a block at a time.
std::size_t ZeroBytes(const uint8_t* bytes, std::size_t count) {
  static const std::array<uint8_t, 256> Zeros = {};
  std::size_t at = 0;
  while (at + Zeros.size() <= count && std::memcmp(bytes + at, Zeros.data(), Zeros.size()) == 0) {
    at += Zeros.size();
  }
  while (at < count && bytes[at] == 0) ++at;
  return at;
}

// The first lit pixel of row `y` at or after `x`, read where the row lies:
// the bytes up to the end of memory (or of the row) at a time.
bool NextLitInMemoryRow(uint32_t y, uint32_t& x, uint32_t& value) {
  const unsigned bytes = Display.bytesPerPixel;
  const uint32_t size = Display.inMemory.size;
  while (x < Display.width) {
    uint64_t at = RowStart(y) + uint64_t{x} * bytes;
    uint32_t from = Wrapped(at);
    uint64_t rowLeft = uint64_t{Display.width - x} * bytes;
    uint32_t whole = static_cast<uint32_t>(std::min<uint64_t>(rowLeft, size - from) / bytes);
    if (whole == 0) {
      // A pixel across the end of memory.
      value = MemoryPixel(at);
      if (value != 0) return true;
      ++x;
      continue;
    }
    std::size_t zeros = ZeroBytes(Display.inMemory.bytes + from, std::size_t{whole} * bytes);
    uint32_t pixel = static_cast<uint32_t>(zeros / bytes);
    x += pixel;
    if (pixel == whole) continue;
    // A byte that is not 0 may still leave the pixel 0 (bit 15 at 15 bits).
    value = MemoryPixel(at + uint64_t{pixel} * bytes);
    if (value != 0) return true;
    ++x;
  }
  return false;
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

void ShowGraphicsMode(uint16_t mode, uint16_t width, uint16_t height, uint8_t bitsPerPixel,
                      const FrameInMemory& frame) {
  ShowGraphicsMode(mode, width, height, bitsPerPixel);
  Display.bytesPerPixel = PicturedBytesPerPixel(bitsPerPixel);
  if (frame.bytes != nullptr && frame.size != 0) Display.inMemory = frame;
}

void NoteFrameMemoryWritten() {
  if (InMemory()) ++ChangeCount;
}

void ForgetVideoMemory(const uint8_t* bytes) {
  if (bytes != nullptr && Display.inMemory.bytes == bytes) ShowTextMode();
}

void SetPixel(uint32_t x, uint32_t y, uint32_t value) {
  if (!InFrame(x, y) || InMemory()) return;
  ++ChangeCount;
  uint32_t kept = KeptBits(value);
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
  if (InMemory()) {
    if (Display.bytesPerPixel == 0) return 0;
    return MemoryPixel(RowStart(static_cast<uint32_t>(y)) +
                       uint64_t{static_cast<uint32_t>(x)} * Display.bytesPerPixel);
  }
  auto found = Display.pixels.find(PixelIndex(static_cast<uint32_t>(x), static_cast<uint32_t>(y)));
  return found == Display.pixels.end() ? 0 : found->second;
}

uint32_t DisplayChangeCount() {
  return ChangeCount;
}

bool NextLitPixel(int& x, int& y, uint32_t& value, int endRow) {
  if (!Display.graphics || Display.width == 0) return false;
  uint32_t column = static_cast<uint32_t>(std::max(x, 0));
  uint32_t row = static_cast<uint32_t>(std::max(y, 0));
  const uint32_t rows =
      std::min<uint32_t>(Display.height, static_cast<uint32_t>(std::max(endRow, 0)));
  if (InMemory()) {
    if (Display.bytesPerPixel == 0) return false;
    for (; row < rows; ++row, column = 0) {
      if (NextLitInMemoryRow(row, column, value)) {
        x = static_cast<int>(column);
        y = static_cast<int>(row);
        return true;
      }
    }
    return false;
  }
  auto found = Display.pixels.lower_bound(uint64_t{row} * Display.width + column);
  if (found == Display.pixels.end() || found->first / Display.width >= rows) return false;
  x = static_cast<int>(found->first % Display.width);
  y = static_cast<int>(found->first / Display.width);
  value = found->second;
  return true;
}

void ForEachLitPixel(const std::function<void(int x, int y, uint32_t value)>& visit) {
  int x = 0;
  int y = 0;
  uint32_t value = 0;
  while (NextLitPixel(x, y, value)) {
    visit(x, y, value);
    ++x;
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
  if (!InMemory()) return Display.pixels.size();
  std::size_t count = 0;
  ForEachLitPixel([&](int, int, uint32_t) { ++count; });
  return count;
}

std::string DisplayReport() {
  std::string size = std::to_string(Display.width) + "x" + std::to_string(Display.height);
  if (!Display.graphics && Display.mode == video_function::StandardTextMode) return "text " + size;
  std::string mode = "mode " + HexText(Display.mode, 4) + " ";
  if (!Display.graphics) return mode + "text " + size;
  return mode + size + "x" + std::to_string(Display.bitsPerPixel);
}

}  // namespace pcsim
