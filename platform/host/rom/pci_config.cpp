/*
 * Answers the PCI configuration ports for a single display adapter. A write to the address port
 * latches which device and register the data port then reaches, so the address must be written
 * before data is read or written. Accesses naming another device read as all ones and write
 * nothing. FrameBufferBase follows whatever base address the ROM has last stored.
 */
#include "platform/host/rom/pci_config.h"

#include "platform/host/rom/dispi.h"

namespace pcsim {
namespace {

constexpr uint32_t EnableBit = 0x80000000;
// Bus, device and function sit in bits 8 to 23: 0010h gives 80001000h.
constexpr uint32_t AdapterAddress = EnableBit | (AdapterBusDeviceFunction << 8);
constexpr unsigned CommandAt = 0x04;
constexpr unsigned Bar0At = 0x10;
constexpr unsigned InterruptLineAt = 0x3C;
// A prefetchable 32-bit memory BAR; its size shows in the bits that stay 0.
constexpr uint32_t Bar0Flags = 0x08;
// Works as a mask only while the memory size is a power of two.
constexpr uint32_t Bar0Mask = ~(VideoMemoryBytes - 1);

void PutDword(std::array<uint8_t, 256>& space, unsigned at, uint32_t value) {
  for (unsigned i = 0; i < 4; ++i) space[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

}  // namespace

void PciConfig::Reset() {
  address_ = 0;
  space_ = {};
  PutDword(space_, 0x00, 0x11111234);  // device 1111h, vendor 1234h
  // I/O and memory decoding both enabled.
  PutDword(space_, CommandAt, 0x00000003);
  PutDword(space_, 0x08, 0x03000000);  // class 03h, subclass 00h, interface 00h, revision 0
  PutDword(space_, Bar0At, LinearFrameBufferAddress | Bar0Flags);
}

bool PciConfig::AddressesAdapter() const {
  // The low byte is the register number and is left out of the comparison.
  return (address_ & 0xFFFFFF00) == AdapterAddress;
}

uint8_t PciConfig::RegisterByte(unsigned offset) const {
  return space_[(address_ & 0xFC) + offset];
}

uint32_t PciConfig::Read(uint16_t port, unsigned bytes) const {
  if (port < PciDataPort) return port == PciAddressPort && bytes == 4 ? address_ : 0xFFFFFFFF;
  if (!AddressesAdapter()) return 0xFFFFFFFF;
  unsigned first = port - PciDataPort;
  uint32_t value = 0;
  // Stops at the end of the data port: a dword read at CFEh yields two bytes, with zeros above.
  for (unsigned i = 0; i < bytes && first + i < 4; ++i) {
    value |= static_cast<uint32_t>(RegisterByte(first + i)) << (8 * i);
  }
  return value;
}

void PciConfig::Write(uint16_t port, unsigned bytes, uint32_t value) {
  if (port < PciDataPort) {
    if (port == PciAddressPort && bytes == 4) address_ = value;
    return;
  }
  if (!AddressesAdapter()) return;
  unsigned first = port - PciDataPort;
  for (unsigned i = 0; i < bytes && first + i < 4; ++i) {
    unsigned at = (address_ & 0xFC) + first + i;
    uint8_t byte = static_cast<uint8_t>(value >> (8 * i));
    // Bytes outside these registers and the BAR ignore writes, which keeps the identity and class
    // fixed.
    if (at == CommandAt || at == CommandAt + 1 || at == InterruptLineAt) {
      space_[at] = byte;
    } else if (at >= Bar0At && at < Bar0At + 4) {
      // Sizing writes all ones and reads the mask back.
      uint8_t mask = static_cast<uint8_t>(Bar0Mask >> (8 * (at - Bar0At)));
      uint8_t flags = static_cast<uint8_t>(Bar0Flags >> (8 * (at - Bar0At)));
      space_[at] = static_cast<uint8_t>((byte & mask) | flags);
    }
  }
}

uint32_t PciConfig::FrameBufferBase() const {
  uint32_t bar = 0;
  for (unsigned i = 0; i < 4; ++i) bar |= static_cast<uint32_t>(space_[Bar0At + i]) << (8 * i);
  // Drops the flag bits, which are not part of the address.
  return bar & Bar0Mask;
}

}  // namespace pcsim
