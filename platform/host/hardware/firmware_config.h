// QEMU's firmware configuration interface as the ramfb ROM uses it: a
// selector port, a data port and the DMA address ports, with the file
// directory holding one file, "etc/ramfb", into which the ROM writes where
// its frame buffer lies and what it looks like.
#pragma once

#include <array>
#include <cstdint>

namespace pcsim {

struct RamfbSetting {
  uint64_t address = 0;
  uint32_t fourcc = 0;
  uint32_t width = 0;
  uint32_t height = 0;
  uint32_t stride = 0;
};

class FirmwareConfig {
 public:
  static bool Decodes(uint16_t port) { return port >= SelectorPort && port < DmaLowPort + 4; }
  void Reset() { *this = FirmwareConfig(); }
  uint32_t Read(uint16_t port, unsigned bytes);
  void Write(uint16_t port, unsigned bytes, uint32_t value);
  // What the ROM last wrote to etc/ramfb; width 0 while nothing was.
  const RamfbSetting& Ramfb() const { return ramfb_; }

 private:
  static constexpr uint16_t SelectorPort = 0x510;
  static constexpr uint16_t DataPort = 0x511;
  static constexpr uint16_t DmaHighPort = 0x514;
  static constexpr uint16_t DmaLowPort = 0x518;

  uint8_t ItemByte(uint32_t offset) const;
  void WriteItemByte(uint32_t offset, uint8_t value);
  void RunDma(uint32_t address);

  uint16_t selector_ = 0;
  uint32_t offset_ = 0;
  uint32_t dmaHigh_ = 0;
  std::array<uint8_t, 28> ramfbFile_ = {};
  RamfbSetting ramfb_;
};

}  // namespace pcsim
