// The display interface of the emulated adapter: an index port and a data
// port of 16-bit registers that set the resolution, the colour depth, the
// visible part of video memory and the 64K bank seen in the A0000h window.
#pragma once

#include <cstdint>

namespace pcsim {

constexpr uint16_t DispiIndexPort = 0x1CE;
constexpr uint16_t DispiDataPort = 0x1CF;
// The largest video memory any emulated adapter has.
constexpr uint32_t LargestVideoMemory = 16u << 20;

struct DispiFrame {
  uint16_t width = 0;
  uint16_t height = 0;
  uint8_t bitsPerPixel = 0;
  uint32_t pitch = 0;  // bytes from one line to the next
  uint32_t start = 0;  // where the visible frame begins in video memory
};

class Dispi {
 public:
  // Power-on state, with `videoMemoryBytes` of video memory (a multiple
  // of 64K, at most LargestVideoMemory).
  void Reset(uint32_t videoMemoryBytes);
  uint32_t VideoMemoryBytes() const { return memoryBytes_; }
  void WriteIndex(uint16_t index) { index_ = index; }
  uint16_t ReadIndex() const { return index_; }
  uint16_t ReadData() const;
  // Returns true when video memory must be cleared (a mode enabled without
  // the no-clear bit); `clearBytes` is then the visible frame's size.
  bool WriteData(uint16_t value, uint32_t& clearBytes);

  bool Enabled() const { return (enable_ & EnabledBit) != 0; }
  uint32_t BankOffset() const { return static_cast<uint32_t>(bank_) << 16; }
  // The frame on the screen while enabled.
  DispiFrame Frame() const;

 private:
  static constexpr uint16_t EnabledBit = 0x01;
  static constexpr uint16_t GetCapsBit = 0x02;
  static constexpr uint16_t NoClearBit = 0x80;

  uint32_t BytesPerPixel() const;
  void Enable();

  uint32_t memoryBytes_ = LargestVideoMemory;
  uint16_t index_ = 0;
  uint16_t id_ = 0;
  uint16_t xres_ = 0;
  uint16_t yres_ = 0;
  uint16_t bpp_ = 0;
  uint16_t enable_ = 0;
  uint16_t bank_ = 0;
  uint16_t virtWidth_ = 0;
  uint16_t virtHeight_ = 0;
  uint16_t xOffset_ = 0;
  uint16_t yOffset_ = 0;
};

}  // namespace pcsim
