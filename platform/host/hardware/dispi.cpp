/*
 * Models an adapter's indexed 16-bit registers: the index chosen beforehand decides what a data
 * read or write reaches. Resolution and depth writes are only stored and clamped; switching the
 * enable register from off to on derives the line length and virtual height from them. The frame
 * is computed afresh from the current registers at each request, and clearing video memory is left
 * to the caller.
 */
#include "platform/host/hardware/dispi.h"

#include <algorithm>

namespace pcsim {
namespace {

// The registers by index.
enum : uint16_t {
  IdRegister = 0x0,
  XresRegister = 0x1,
  YresRegister = 0x2,
  BppRegister = 0x3,
  EnableRegister = 0x4,
  BankRegister = 0x5,
  VirtWidthRegister = 0x6,
  VirtHeightRegister = 0x7,
  XOffsetRegister = 0x8,
  YOffsetRegister = 0x9,
  VideoMemory64kRegister = 0xA,
};

// What the register reads back while the capabilities bit is set: QEMU's
// maxima.
constexpr uint16_t LargestXres = 16000;
constexpr uint16_t LargestYres = 12000;
constexpr uint16_t LargestBpp = 32;
constexpr uint16_t FirstId = 0xB0C0;
constexpr uint16_t LatestId = 0xB0C5;

}  // namespace

void Dispi::Reset(uint32_t videoMemoryBytes) {
  *this = Dispi();
  memoryBytes_ = std::min(videoMemoryBytes, LargestVideoMemory);
  id_ = LatestId;
}

uint32_t Dispi::BytesPerPixel() const {
  // Rounds up to whole bytes: 15 bits give 22 / 8 = 2, while depths below 8, even 0, count as one
  // byte.
  return bpp_ <= 8 ? 1u : (bpp_ + 7u) / 8u;
}

DispiFrame Dispi::Frame() const {
  DispiFrame frame;
  frame.width = xres_;
  frame.height = yres_;
  frame.bitsPerPixel = static_cast<uint8_t>(bpp_);
  frame.pitch = virtWidth_ * BytesPerPixel();
  // Panning moves only the start: at 1024 pixels of 32 bits the pitch is 4096, so offsets x 2, y
  // 768 give 768 * 4096 + 8 = 3145736.
  frame.start = yOffset_ * frame.pitch + xOffset_ * BytesPerPixel();
  return frame;
}

uint16_t Dispi::ReadData() const {
  bool caps = (enable_ & GetCapsBit) != 0;
  switch (index_) {
    case IdRegister:
      return id_;
    case XresRegister:
      return caps ? LargestXres : xres_;
    case YresRegister:
      return caps ? LargestYres : yres_;
    case BppRegister:
      return caps ? LargestBpp : bpp_;
    case EnableRegister:
      return enable_;
    case BankRegister:
      return bank_;
    case VirtWidthRegister:
      return virtWidth_;
    case VirtHeightRegister:
      return virtHeight_;
    case XOffsetRegister:
      return xOffset_;
    case YOffsetRegister:
      return yOffset_;
    case VideoMemory64kRegister:
      return static_cast<uint16_t>(memoryBytes_ >> 16);
    default:
      return 0;
  }
}

void Dispi::Enable() {
  virtWidth_ = xres_;
  uint32_t pitch = virtWidth_ * BytesPerPixel();
  // The lines that fit in memory, capped to the 16-bit register: 16 MB at a pitch of 4096 gives
  // 4096. A zero pitch must not reach the division.
  virtHeight_ =
      static_cast<uint16_t>(pitch == 0 ? 0 : std::min<uint32_t>(memoryBytes_ / pitch, 0xFFFF));
  xOffset_ = 0;
  yOffset_ = 0;
  bank_ = 0;
}

bool Dispi::WriteData(uint16_t value, uint32_t& clearBytes) {
  switch (index_) {
    case IdRegister:
      if (value >= FirstId && value <= LatestId) id_ = value;
      return false;
    case XresRegister:
      xres_ = std::min(value, LargestXres);
      return false;
    case YresRegister:
      yres_ = std::min(value, LargestYres);
      return false;
    case BppRegister:
      bpp_ = value == 0 ? 8 : std::min(value, LargestBpp);
      return false;
    case EnableRegister: {
      bool wasEnabled = Enabled();
      enable_ = value;
      // Writing the register again while enabled must not reset panning and bank or ask for
      // another clear.
      if (!Enabled() || wasEnabled) return false;
      Enable();
      DispiFrame frame = Frame();
      clearBytes = std::min(frame.pitch * frame.height, memoryBytes_);
      return (value & NoClearBit) == 0;
    }
    case BankRegister:
      // Banks past the end wrap: with 16 MB there are 256, so 257 selects bank 1.
      bank_ = static_cast<uint16_t>(value % (memoryBytes_ >> 16));
      return false;
    case VirtWidthRegister: {
      virtWidth_ = value;
      uint32_t pitch = virtWidth_ * BytesPerPixel();
      virtHeight_ =
          static_cast<uint16_t>(pitch == 0 ? 0 : std::min<uint32_t>(memoryBytes_ / pitch, 0xFFFF));
      return false;
    }
    case XOffsetRegister:
      xOffset_ = value;
      return false;
    case YOffsetRegister:
      yOffset_ = value;
      return false;
    default:
      return false;
  }
}

}  // namespace pcsim
