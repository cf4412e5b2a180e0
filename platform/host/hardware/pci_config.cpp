/*
 * Answers the two configuration ports by keeping an address latch and a table of dwords for three
 * devices. An access to the data port works on the device and register the latch names, so the
 * address has to be written first. Writes are merged into the whole old dword and then filtered by
 * register, which keeps read-only bits as loaded. The BAR lookups read the same dwords, so a base
 * the ROM programs counts at once.
 */
#include "platform/host/hardware/pci_config.h"

namespace pcsim {
namespace {

constexpr uint32_t EnableBit = 0x80000000;
constexpr unsigned CommandDword = 0x04 / 4;
constexpr unsigned LatencyDword = 0x0C / 4;  // cache line size, latency timer, header type, BIST
constexpr unsigned FirstBarDword = 0x10 / 4;
constexpr unsigned RomBarDword = 0x30 / 4;
constexpr unsigned InterruptDword = 0x3C / 4;
constexpr unsigned BarCount = 6;
constexpr uint32_t IoSpaceBit = 0x1;
constexpr uint32_t RomEnableBit = 0x1;

}  // namespace

// Copies the header in directly, past the filter in Written, since most registers could not be set
// through it. Starting from an empty Function leaves dwords beyond the header at 0.
void PciConfig::Load(Function& function, const PciHeader& header) {
  function = Function();
  function.present = true;
  for (unsigned i = 0; i < header.dwords.size(); ++i) function.dwords[i] = header.dwords[i];
  function.sizeMasks = header.sizeMasks;
}

void PciConfig::Reset(const AdapterModel& adapter, const PciHeader& header) {
  address_ = 0;
  Load(functions_[0], HostBridgeHeader());
  Load(functions_[1], IsaBridgeHeader());
  // Emptied first, so that an adapter not on PCI does not inherit the previous machine's device.
  functions_[2] = Function();
  if (adapter.onPci) Load(functions_[2], header);
}

const PciConfig::Function* PciConfig::Addressed() const {
  if ((address_ & EnableBit) == 0) return nullptr;
  unsigned bus = (address_ >> 16) & 0xFF;
  unsigned device = (address_ >> 11) & 0x1F;
  unsigned function = (address_ >> 8) & 0x7;
  if (bus != 0 || function != 0 || device >= functions_.size()) return nullptr;
  const Function& addressed = functions_[device];
  return addressed.present ? &addressed : nullptr;
}

uint32_t PciConfig::Read(uint16_t port, unsigned bytes) const {
  if (port < PciDataPort) return port == PciAddressPort && bytes == 4 ? address_ : 0xFFFFFFFF;
  const Function* function = Addressed();
  if (function == nullptr) return 0xFFFFFFFF;
  unsigned shift = 8 * (port - PciDataPort);
  // Bytes above the access width are left in; ReadPort masks them off. A read at CFEh shifts by 16
  // and so gets the upper word.
  return function->dwords[(address_ & 0xFC) / 4] >> shift;
}

// What a register holds after `value` was written to dword `dword`.
uint32_t PciConfig::Written(const Function& function, unsigned dword, uint32_t value) {
  uint32_t old = function.dwords[dword];
  if (dword == CommandDword) return (old & 0xFFFF0000) | (value & 0x07FF);
  if (dword == LatencyDword) return (old & 0xFFFF0000) | (value & 0xFFFF);
  if (dword == InterruptDword) return (old & 0xFFFFFF00) | (value & 0xFF);
  if (dword >= FirstBarDword && dword < FirstBarDword + BarCount) {
    uint32_t mask = function.sizeMasks[dword - FirstBarDword];
    if (mask == 0) return 0;
    // The type bits are fixed; the address bits below the size stay 0.
    uint32_t fixed = mask & ((mask & IoSpaceBit) != 0 ? 0x3u : 0xFu);
    // All ones has bit 0 set and would pass for an I/O BAR above; here every bit is address.
    if (mask == 0xFFFFFFFF) fixed = 0;  // the upper half of a 64-bit BAR
    // With mask FF000008h, writing FFFFFFFFh stores FF000008h, which tells the ROM the size is 16
    // MiB.
    return (value & mask & ~fixed) | fixed;
  }
  if (dword == RomBarDword) {
    uint32_t mask = function.sizeMasks[BarCount];
    // The seventh mask belongs to the ROM BAR, whose bit 0 stays writable as its enable.
    return mask == 0 ? 0 : value & (mask | RomEnableBit);
  }
  return old;
}

void PciConfig::Write(uint16_t port, unsigned bytes, uint32_t value) {
  if (port < PciDataPort) {
    if (port == PciAddressPort && bytes == 4) address_ = value;
    return;
  }
  const Function* addressed = Addressed();
  if (addressed == nullptr) return;
  auto& function = functions_[static_cast<std::size_t>(addressed - functions_.data())];
  unsigned dword = (address_ & 0xFC) / 4;
  unsigned shift = 8 * (port - PciDataPort);
  // Four bytes are a case apart because shifting a 32-bit value by 32 is undefined. One byte at
  // CFDh gives the mask 0000FF00h.
  uint32_t laneMask = (bytes >= 4 ? 0xFFFFFFFFu : (1u << (8 * bytes)) - 1) << shift;
  uint32_t merged = (function.dwords[dword] & ~laneMask) | ((value << shift) & laneMask);
  function.dwords[dword] = Written(function, dword, merged);
}

uint32_t PciConfig::AdapterBarBase(unsigned bar) const {
  const Function& adapter = functions_[2];
  if (!adapter.present || bar >= BarCount) return 0;
  uint32_t value = adapter.dwords[FirstBarDword + bar];
  if ((value & IoSpaceBit) != 0) return 0;
  return value & ~0xFu;
}

uint16_t PciConfig::AdapterIoBase(unsigned bar) const {
  const Function& adapter = functions_[2];
  if (!adapter.present || bar >= BarCount) return 0;
  uint32_t value = adapter.dwords[FirstBarDword + bar];
  if ((value & IoSpaceBit) == 0) return 0;
  // Drops the two low type bits: C001h gives port C000h.
  return static_cast<uint16_t>(value & 0xFFFC);
}

}  // namespace pcsim
