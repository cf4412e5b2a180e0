#include "platform/host/hardware/emulated_display.h"

#include <algorithm>
#include <vector>

#include "platform/host/base/keys_taken.h"
#include "platform/host/hardware/display.h"
#include "platform/host/hardware/rom_bus.h"

namespace pcsim {
namespace {

// The frame last handed to the display.
DispiFrame Shown;
bool ShownGraphics = false;
uint16_t ShownMode = 0;
// The keys the program had taken when the frame's picture was last paid
// for: more writes before the next key change nothing the wait draws.
uint64_t PaidAtKeys = 0;
bool Paid = false;

enum class Update { None, Text, NewFrame, Written };
struct PendingUpdate {
  Update update = Update::None;
  DispiFrame frame;
  uint16_t mode = 0;
};
PendingUpdate Pending;

bool SameFrame(const DispiFrame& a, const DispiFrame& b) {
  return a.width == b.width && a.height == b.height && a.bitsPerPixel == b.bitsPerPixel &&
         a.pitch == b.pitch && a.start == b.start;
}

uint64_t FrameBytesPerPixel(uint8_t bitsPerPixel) {
  return bitsPerPixel <= 8 ? 1 : (bitsPerPixel + 7u) / 8u;
}

// What a picture of the frame costs: every pixel is read (a step a byte)
// and a screenshot encodes each, whether it is pictured or not.
uint64_t PictureCost(const DispiFrame& frame) {
  return uint64_t{frame.width} * frame.height * FrameBytesPerPixel(frame.bitsPerPixel);
}

// Whether video memory [first, end) holds any byte of the frame's rows,
// which wrap round the end of memory as the adapter reads them.
bool FrameReaches(const DispiFrame& frame, uint32_t first, uint32_t end) {
  uint64_t size = VideoMemorySize();
  if (size == 0 || frame.width == 0 || frame.height == 0) return false;
  uint64_t span = uint64_t{frame.height - 1u} * frame.pitch +
                  uint64_t{frame.width} * FrameBytesPerPixel(frame.bitsPerPixel);
  if (span >= size) return true;
  uint64_t from = frame.start % size;
  uint64_t to = from + span;
  if (first < to && from < end) return true;
  return to > size && first < to - size;
}

}  // namespace

uint64_t PrepareEmulatedDisplay(uint16_t mode) {
  std::vector<VideoMemoryRange> written = TakeWrittenVideoMemory();
  Pending = PendingUpdate();
  Pending.mode = mode;
  if (!GraphicsFrame(Pending.frame)) {
    if (ShownGraphics || DisplayIsGraphics()) Pending.update = Update::Text;
    return 0;
  }
  const DispiFrame& frame = Pending.frame;
  if (!ShownGraphics || !SameFrame(frame, Shown) || mode != ShownMode || !DisplayIsGraphics()) {
    Pending.update = Update::NewFrame;
    return PictureCost(frame);
  }
  bool reached = std::any_of(written.begin(), written.end(), [&](const VideoMemoryRange& range) {
    return FrameReaches(frame, range.first, range.end);
  });
  if (!reached) return 0;
  Pending.update = Update::Written;
  return Paid && PaidAtKeys == KeysTaken() ? 0 : PictureCost(frame);
}

void ShowEmulatedDisplay() {
  const DispiFrame& frame = Pending.frame;
  switch (Pending.update) {
    case Update::None:
      return;
    case Update::Text:
      ShowTextMode();
      ShownGraphics = false;
      break;
    case Update::NewFrame: {
      FrameInMemory inMemory;
      inMemory.bytes = VideoMemoryAt(0, VideoMemorySize());
      inMemory.size = VideoMemorySize();
      inMemory.start = frame.start;
      inMemory.pitch = frame.pitch;
      ShowGraphicsMode(Pending.mode, frame.width, frame.height, frame.bitsPerPixel, inMemory);
      Shown = frame;
      ShownGraphics = true;
      ShownMode = Pending.mode;
      Paid = true;
      PaidAtKeys = KeysTaken();
      break;
    }
    case Update::Written:
      NoteFrameMemoryWritten();
      Paid = true;
      PaidAtKeys = KeysTaken();
      break;
  }
  Pending = PendingUpdate();
}

}  // namespace pcsim
