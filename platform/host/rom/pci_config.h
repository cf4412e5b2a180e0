// PCI configuration mechanism 1 with one device, the standard VGA adapter at
// 00:02.0 (1234:1111, class 030000h), whose first base address register
// names the linear frame buffer.
#pragma once

#include <array>
#include <cstdint>

namespace pcsim {

constexpr uint16_t PciAddressPort = 0xCF8;
constexpr uint16_t PciDataPort = 0xCFC;
constexpr uint32_t LinearFrameBufferAddress = 0xE0000000;
// Bus 0, device 2, function 0: what the BIOS hands the ROM's entry in AX.
constexpr uint16_t AdapterBusDeviceFunction = 0x0010;

class PciConfig {
 public:
  static bool Decodes(uint16_t port) { return port >= PciAddressPort && port < PciDataPort + 4; }
  void Reset();
  uint32_t Read(uint16_t port, unsigned bytes) const;
  void Write(uint16_t port, unsigned bytes, uint32_t value);
  uint32_t FrameBufferBase() const;

 private:
  bool AddressesAdapter() const;
  uint8_t RegisterByte(unsigned offset) const;

  uint32_t address_ = 0;
  std::array<uint8_t, 256> space_ = {};
};

}  // namespace pcsim
