// PCI configuration mechanism 1 on bus 0 of QEMU's PC: the host bridge at
// 00:00.0, the ISA bridge at 00:01.0 and the display device at 00:02.0
// (absent for an ISA card). Identity and class read as the device has
// them; base address registers take sizing writes and read back their
// masks; command, latency timer and interrupt line are writable.
#pragma once

#include <array>
#include <cstdint>

#include "platform/host/hardware/adapter.h"

namespace pcsim {

constexpr uint16_t PciAddressPort = 0xCF8;
constexpr uint16_t PciDataPort = 0xCFC;
// Bus 0, device 2, function 0: what the BIOS hands the ROM's entry in AX.
constexpr uint16_t AdapterBusDeviceFunction = 0x0010;

class PciConfig {
 public:
  static bool Decodes(uint16_t port) { return port >= PciAddressPort && port < PciDataPort + 4; }
  void Reset(const AdapterModel& adapter, const PciHeader& header);
  uint32_t Read(uint16_t port, unsigned bytes) const;
  void Write(uint16_t port, unsigned bytes, uint32_t value);
  // Where the display device's memory BAR `bar` points now; 0 when it has
  // none there.
  uint32_t AdapterBarBase(unsigned bar) const;
  // The first port of the display device's I/O BAR `bar`; 0 when none.
  uint16_t AdapterIoBase(unsigned bar) const;

 private:
  struct Function {
    bool present = false;
    std::array<uint32_t, 64> dwords = {};
    std::array<uint32_t, 7> sizeMasks = {};
  };
  static void Load(Function& function, const PciHeader& header);
  const Function* Addressed() const;
  static uint32_t Written(const Function& function, unsigned dword, uint32_t value);

  uint32_t address_ = 0;
  std::array<Function, 3> functions_;  // devices 0, 1 and 2, function 0
};

}  // namespace pcsim
