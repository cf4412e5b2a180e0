// The ATI registers of QEMU's ati-vga (Radeon RV100) as its VGA ROM uses
// them through BAR1's ports: registers below 100h straight at their
// offset, the others through the index and data registers; the CRTC
// registers a mode set programs, and the monitor's DDC lines, on which the
// ROM reads the EDID bit by bit.
#pragma once

#include <array>
#include <cstdint>

#include "platform/host/hardware/dispi.h"  // DispiFrame

namespace pcsim {

class AtiRegisters {
 public:
  static constexpr uint32_t PortCount = 0x100;
  void Reset() { *this = AtiRegisters(); }
  // An access of `bytes` at `offset` into BAR1's ports.
  uint32_t Read(uint32_t offset) const;
  void Write(uint32_t offset, unsigned bytes, uint32_t value);
  // The frame the CRTC shows while its extended display is on; false in
  // VGA modes.
  bool Frame(DispiFrame& frame) const;

 private:
  // The EDID's I2C device at address 50h on the VGA connector's DDC lines.
  struct Ddc {
    bool sclLow = false;  // what the ROM drives
    bool sdaLow = false;
    enum Phase { Idle, Address, Sending } phase = Idle;
    unsigned bit = 0;      // clock within the byte and its acknowledge, 0-8
    bool clocked = false;  // the clock went high since the last bit ended
    uint8_t address = 0;
    unsigned byte = 0;
    bool SdaLine() const;
    void Drive(bool sclLowNow, bool sdaLowNow);
  };

  uint32_t Register(uint32_t index) const;
  void SetRegister(uint32_t index, uint32_t value);

  std::array<uint32_t, 0x4000 / 4> registers_ = {};  // the 16K register space
  Ddc vgaDdc_;
};

}  // namespace pcsim
