// The standard VGA's register files as a video BIOS programs them: each
// reads back what was written, the attribute controller's flip-flop is reset
// by reading the input status register, and the DAC's index advances by
// itself. Nothing here draws: the picture comes from the display interface.
#pragma once

#include <array>
#include <cstdint>

#include "platform/host/hardware/dispi.h"  // DispiFrame

namespace pcsim {

class VgaRegisters {
 public:
  static bool Decodes(uint16_t port);
  // Power-on state; with `cirrus`, the CL-GD5446's extension registers
  // (unlocked through sequencer register 6, the chip's identity in CRTC
  // register 27h, its 4 MB in sequencer register 0Fh).
  void Reset(bool cirrus);
  // The CL-GD5446's A0000h window: whether extended mode maps video memory
  // there, and the offset into it of the window's `offset`.
  bool CirrusWindow(uint32_t offset, uint32_t& videoOffset) const;
  // The frame the CL-GD5446 shows in an extended mode, from its CRTC and
  // sequencer registers and its hidden DAC register; false in VGA modes.
  bool CirrusFrame(DispiFrame& frame) const;
  uint8_t Read(uint16_t port);
  void Write(uint16_t port, uint8_t value);
  // Whether an access to `port` now (a write when `write`) reaches a
  // register of an index beyond those the chip has: the VGA's own, and on
  // the CL-GD5446 its extensions. Then the index port and the index.
  bool BeyondModel(uint16_t port, bool write, uint16_t& indexPort, uint8_t& index) const;

 private:
  struct IndexedFile {
    uint8_t index = 0;
    std::array<uint8_t, 256> values = {};
  };

  uint8_t ReadDac();
  void WriteDac(uint8_t value);

  bool cirrus_ = false;
  IndexedFile sequencer_;
  IndexedFile graphics_;
  IndexedFile crtc_;
  std::array<uint8_t, 32> attributes_ = {};
  uint8_t attributeIndex_ = 0;
  bool attributeDataNext_ = false;
  uint8_t miscOutput_ = 0;
  uint8_t featureControl_ = 0;
  uint8_t pelMask_ = 0xFF;
  std::array<uint8_t, 256 * 3> dac_ = {};
  unsigned dacWrite_ = 0;  // entry * 3 + component
  unsigned dacRead_ = 0;
  uint8_t dacState_ = 0;
  bool inRetrace_ = false;
  // The CL-GD5446's hidden DAC register, written after four reads of the
  // pel mask in a row.
  unsigned pelMaskReads_ = 0;
  uint8_t hiddenDac_ = 0;
};

}  // namespace pcsim
