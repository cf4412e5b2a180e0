// The standard VGA's register files as a video BIOS programs them: each
// reads back what was written, the attribute controller's flip-flop is reset
// by reading the input status register, and the DAC's index advances by
// itself. Nothing here draws: the picture comes from the display interface.
#pragma once

#include <array>
#include <cstdint>

namespace pcsim {

class VgaRegisters {
 public:
  static bool Decodes(uint16_t port);
  void Reset() { *this = VgaRegisters(); }
  uint8_t Read(uint16_t port);
  void Write(uint16_t port, uint8_t value);

 private:
  struct IndexedFile {
    uint8_t index = 0;
    std::array<uint8_t, 256> values = {};
  };

  uint8_t ReadDac();
  void WriteDac(uint8_t value);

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
};

}  // namespace pcsim
