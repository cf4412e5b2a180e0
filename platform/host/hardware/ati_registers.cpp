#include "platform/host/hardware/ati_registers.h"

#include "platform/host/hardware/adapter.h"

namespace pcsim {
namespace {

constexpr uint32_t MmIndex = 0x0000;
constexpr uint32_t MmData = 0x0004;
constexpr uint32_t GpioVgaDdc = 0x0060;
// The DDC register's bits: the ROM pulls a line low by setting its output
// bit, and reads the data line's level in bit 8 (the clock's in bit 9).
constexpr uint32_t DdcSdaOut = 1u << 16;
constexpr uint32_t DdcSclOut = 1u << 17;
constexpr uint32_t DdcSdaIn = 1u << 8;
constexpr uint32_t DdcSclIn = 1u << 9;
constexpr uint32_t CrtcGenCntl = 0x0050;
constexpr uint32_t ExtendedDisplay = 1u << 24;
constexpr uint32_t CrtcHTotalDisp = 0x0200;
constexpr uint32_t CrtcVTotalDisp = 0x0208;
constexpr uint32_t CrtcOffset = 0x0224;
constexpr uint32_t CrtcPitch = 0x022C;
constexpr uint8_t EdidReadAddress = 0x50 << 1 | 1;
constexpr unsigned EdidBytes = 128;

// The monitor on QEMU's DDC lines gives the display's EDID without its
// extension block: no extension counted, and the checksum made good again.
uint8_t DdcEdidByte(unsigned at) {
  constexpr unsigned ExtensionCountAt = 126;
  constexpr unsigned ChecksumAt = 127;
  const auto& edid = DisplayEdid();
  if (at == ExtensionCountAt) return 0;
  if (at != ChecksumAt) return edid[at];
  unsigned sum = 0;
  for (unsigned i = 0; i < ChecksumAt; ++i) sum += i == ExtensionCountAt ? 0 : edid[i];
  return static_cast<uint8_t>(256 - sum % 256);
}

}  // namespace

bool AtiRegisters::Ddc::SdaLine() const {
  if (sdaLow) return false;
  if (phase != Sending || bit >= 8) return true;
  uint8_t data = DdcEdidByte(byte % EdidBytes);
  return ((data >> (7 - bit)) & 1) != 0;
}

void AtiRegisters::Ddc::Drive(bool sclLowNow, bool sdaLowNow) {
  bool sclHigh = !sclLow;
  bool sclHighNow = !sclLowNow;
  if (sclHigh && sclHighNow && sdaLow != sdaLowNow) {
    // The data line changing while the clock is high: start or stop.
    if (sdaLowNow) {
      phase = Address;
      bit = 0;
      address = 0;
      clocked = false;
    } else {
      phase = Idle;
    }
  } else if (!sclHigh && sclHighNow && phase != Idle) {
    clocked = true;
    if (phase == Address && bit < 8)
      address = static_cast<uint8_t>(address << 1 | (sdaLowNow ? 0 : 1));
  } else if (sclHigh && !sclHighNow && clocked) {
    // A clock ends: the next bit, or after the acknowledge the next byte.
    clocked = false;
    if (++bit == 9) {
      bit = 0;
      if (phase == Address) {
        phase = address == EdidReadAddress ? Sending : Idle;
        byte = 0;
      } else {
        ++byte;
      }
    }
  }
  sclLow = sclLowNow;
  sdaLow = sdaLowNow;
}

uint32_t AtiRegisters::Register(uint32_t index) const {
  index &= 0x3FFC;
  if (index == GpioVgaDdc) {
    uint32_t value = registers_[index / 4] & ~(DdcSdaIn | DdcSclIn);
    if (vgaDdc_.SdaLine()) value |= DdcSdaIn;
    if (!vgaDdc_.sclLow) value |= DdcSclIn;
    return value;
  }
  return registers_[index / 4];
}

void AtiRegisters::SetRegister(uint32_t index, uint32_t value) {
  index &= 0x3FFC;
  if (index == MmIndex) value &= 0x3FFC;
  registers_[index / 4] = value;
  if (index == GpioVgaDdc) vgaDdc_.Drive((value & DdcSclOut) != 0, (value & DdcSdaOut) != 0);
}

uint32_t AtiRegisters::Read(uint32_t offset) const {
  uint32_t dword = offset & ~3u;
  uint32_t value = dword == MmData ? Register(registers_[MmIndex / 4]) : Register(dword);
  return value >> (8 * (offset & 3));
}

void AtiRegisters::Write(uint32_t offset, unsigned bytes, uint32_t value) {
  uint32_t dword = offset & ~3u;
  unsigned shift = 8 * (offset & 3);
  uint32_t lanes = (bytes >= 4 ? 0xFFFFFFFFu : (1u << (8 * bytes)) - 1) << shift;
  uint32_t target = dword == MmData ? registers_[MmIndex / 4] : dword;
  uint32_t merged = (Register(target) & ~lanes) | ((value << shift) & lanes);
  SetRegister(target, merged);
}

bool AtiRegisters::Frame(DispiFrame& frame) const {
  uint32_t control = Register(CrtcGenCntl);
  if ((control & ExtendedDisplay) == 0) return false;
  // The pixel width field: 8, 15, 16, 24 or 32 bits.
  static constexpr uint8_t Bits[8] = {0, 0, 8, 15, 16, 24, 32, 0};
  uint8_t bits = Bits[(control >> 8) & 0x7];
  if (bits == 0) return false;
  frame.bitsPerPixel = bits;
  frame.width = static_cast<uint16_t>((((Register(CrtcHTotalDisp) >> 16) & 0x1FF) + 1) * 8);
  frame.height = static_cast<uint16_t>(((Register(CrtcVTotalDisp) >> 16) & 0xFFF) + 1);
  // The pitch in units of 8 pixels.
  frame.pitch = (Register(CrtcPitch) & 0x7FF) * 8 * ((bits + 7) / 8);
  frame.start = Register(CrtcOffset) & 0x07FFFFFF;
  return true;
}

}  // namespace pcsim
