#include "platform/host/hardware/emulated_display.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "platform/host/hardware/cost_meter.h"
#include "platform/host/hardware/display.h"
#include "platform/host/hardware/rom_bus.h"

namespace pcsim {
namespace {

// The frame last handed to the display.
DispiFrame Shown;
bool ShownGraphics = false;
uint16_t ShownMode = 0;

bool SameFrame(const DispiFrame& a, const DispiFrame& b) {
  return a.width == b.width && a.height == b.height && a.bitsPerPixel == b.bitsPerPixel &&
         a.pitch == b.pitch && a.start == b.start;
}

unsigned BytesPerPixel(uint8_t bitsPerPixel) {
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
      return 0;  // planar modes are not pictured
  }
}

// Whether the `count` bytes from `bytes` on are all 0, compared a block
// at a time.
bool AllZero(const uint8_t* bytes, uint64_t count) {
  static const std::array<uint8_t, 4096> Zeros = {};
  for (uint64_t at = 0; at < count; at += Zeros.size()) {
    std::size_t block = static_cast<std::size_t>(std::min<uint64_t>(Zeros.size(), count - at));
    if (std::memcmp(bytes + at, Zeros.data(), block) != 0) return false;
  }
  return true;
}

// The pixels of `frame` that lie in video memory [first, end), from the
// first row that reaches it, so the cost follows the range, not the frame;
// a fresh display already holds 0 everywhere, so only lit pixels need
// setting.
void CopyPixels(const DispiFrame& frame, uint32_t first, uint32_t end, bool fresh) {
  unsigned bytes = BytesPerPixel(frame.bitsPerPixel);
  if (bytes == 0 || frame.pitch == 0) return;
  uint64_t read = 0;
  uint64_t rowBytes = uint64_t{frame.width} * bytes;
  uint64_t firstRow = first > frame.start ? (first - frame.start) / frame.pitch : 0;
  for (uint64_t y = firstRow; y < frame.height; ++y) {
    uint64_t rowStart = frame.start + uint64_t{y} * frame.pitch;
    if (rowStart >= end) break;
    if (rowStart + rowBytes <= first) continue;
    uint64_t from = first > rowStart ? (first - rowStart) / bytes : 0;
    uint64_t to = std::min<uint64_t>(frame.width, (end - rowStart + bytes - 1) / bytes);
    read += (to > from ? to - from : 0) * bytes;
    if (to <= from) continue;
    uint64_t rowFirst = rowStart + from * bytes;
    uint64_t count = (to - from) * bytes;
    const uint8_t* row = nullptr;
    if (rowFirst + count <= VideoMemorySize()) {
      row = VideoMemoryAt(static_cast<uint32_t>(rowFirst), static_cast<uint32_t>(count));
    }
    if (row != nullptr) {
      // A row in video memory is read in place; on a fresh display a row
      // of zeros sets nothing.
      if (fresh && AllZero(row, count)) continue;
      for (uint64_t x = from; x < to; ++x) {
        const uint8_t* pixel = row + (x - from) * bytes;
        uint32_t value = 0;
        for (unsigned i = 0; i < bytes; ++i) value |= static_cast<uint32_t>(pixel[i]) << (8 * i);
        if (value != 0 || !fresh)
          SetPixel(static_cast<uint32_t>(x), static_cast<uint32_t>(y), value);
      }
      continue;
    }
    for (uint64_t x = from; x < to; ++x) {
      uint64_t at = rowStart + x * bytes;
      uint32_t value = 0;
      for (unsigned i = 0; i < bytes; ++i) {
        value |= static_cast<uint32_t>(VideoMemoryByte(static_cast<uint32_t>(at + i))) << (8 * i);
      }
      if (value != 0 || !fresh) {
        SetPixel(static_cast<uint32_t>(x), static_cast<uint32_t>(y), value);
      }
    }
  }
  // The copy is work done on the ROM's behalf: each byte read costs its
  // budget a step, so a ROM that changes the frame on every call runs out
  // of its budget after a few frames rather than keep the host copying.
  ChargeDeviceWork(read);
}

}  // namespace

void ShowEmulatedDisplay(uint16_t mode) {
  std::vector<VideoMemoryRange> written = TakeWrittenVideoMemory();
  DispiFrame frame;
  if (!GraphicsFrame(frame)) {
    if (ShownGraphics || DisplayIsGraphics()) ShowTextMode();
    ShownGraphics = false;
    return;
  }
  if (!ShownGraphics || !SameFrame(frame, Shown) || mode != ShownMode || !DisplayIsGraphics()) {
    ShowGraphicsMode(mode, frame.width, frame.height, frame.bitsPerPixel);
    Shown = frame;
    ShownGraphics = true;
    ShownMode = mode;
    CopyPixels(frame, 0, VideoMemorySize(), true);
    return;
  }
  for (const VideoMemoryRange& range : written) CopyPixels(frame, range.first, range.end, false);
}

}  // namespace pcsim
