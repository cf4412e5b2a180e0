/*
 * Routes the memory and port accesses of the ROM's code to emulated devices that share one state,
 * Bus. An address is tried as video memory first, then as ordinary memory, then as the high memory
 * just above it; a port access is counted and then passed to the first device that claims the
 * port. Writes to video memory also widen a range of touched offsets, which the Take functions
 * hand over and clear, as they do the port counts and the debug text. ResetRomBus gives both
 * memories their size, so it comes before a run.
 */
#include "platform/host/rom/rom_bus.h"

#include <algorithm>
#include <vector>

#include "platform/host/hardware/memory.h"
#include "platform/host/rom/pci_config.h"
#include "platform/host/rom/vga_registers.h"

namespace pcsim {
namespace {

constexpr uint32_t WindowStart = 0xA0000;
constexpr uint32_t WindowBytes = 0x10000;
constexpr uint32_t HighMemoryBytes = 0x10000;
// Where the ROMs write their debug log, one character per write.
constexpr uint16_t DebugPorts[] = {0x402, 0x500};
constexpr std::size_t LongestDebugText = 1 << 16;
// Unanswered reads float high, as on a bus where nothing drives the lines.
constexpr uint8_t OpenBus = 0xFF;

struct RomBus {
  Dispi dispi;
  VgaRegisters vga;
  PciConfig pci;
  std::vector<uint8_t> videoMemory;
  std::vector<uint8_t> highMemory;
  // An empty range has its first above its end, so the first write needs no special case: a byte
  // at offset 5 gives 5 to 6, the end exclusive.
  uint32_t writtenFirst = UINT32_MAX;
  uint32_t writtenEnd = 0;
  std::map<uint16_t, PortUse> ports;
  std::string debugText;
};

RomBus Bus;

// Keeps one range around all writes, not a list: bytes written at 10 and 5000 give 10 to 5001,
// with the untouched bytes between.
void NoteWritten(uint32_t first, uint32_t end) {
  Bus.writtenFirst = std::min(Bus.writtenFirst, first);
  Bus.writtenEnd = std::max(Bus.writtenEnd, end);
}

// Video memory behind an address: the bank in the window while the display
// interface is enabled, and the frame buffer at its PCI address.
bool VideoOffsetOf(uint32_t address, uint32_t& offset) {
  if (address >= WindowStart && address < WindowStart + WindowBytes && Bus.dispi.Enabled()) {
    offset = Bus.dispi.BankOffset() + (address - WindowStart);
    // A bank reaching past the end of video memory yields false, and the caller goes on to
    // ordinary memory.
    return offset < VideoMemoryBytes;
  }
  uint32_t base = Bus.pci.FrameBufferBase();
  // Base 0 counts as unmapped. Subtracting after the comparison avoids the wrap that base +
  // VideoMemoryBytes could have near 4 GiB.
  if (base != 0 && address >= base && address - base < VideoMemoryBytes) {
    offset = address - base;
    return true;
  }
  return false;
}

bool IsDebugPort(uint16_t port) {
  return std::find(std::begin(DebugPorts), std::end(DebugPorts), port) != std::end(DebugPorts);
}

uint32_t ReadDevice(uint16_t port, unsigned bytes) {
  if (port == DispiIndexPort) return Bus.dispi.ReadIndex();
  if (port == DispiDataPort) return Bus.dispi.ReadData();
  if (PciConfig::Decodes(port)) return Bus.pci.Read(port, bytes);
  if (VgaRegisters::Decodes(port)) {
    // A word or dword access reaches consecutive ports.
    uint32_t value = 0;
    for (unsigned i = 0; i < bytes; ++i) {
      value |= static_cast<uint32_t>(Bus.vga.Read(static_cast<uint16_t>(port + i))) << (8 * i);
    }
    return value;
  }
  return 0xFFFFFFFF;
}

void WriteDevice(uint16_t port, unsigned bytes, uint32_t value) {
  if (port == DispiIndexPort) {
    Bus.dispi.WriteIndex(static_cast<uint16_t>(value));
  } else if (port == DispiDataPort) {
    uint32_t clearBytes = 0;
    // True means that the write also asks for a clear of the first clearBytes, which must fit in
    // video memory, as fill_n checks no bound. The zeros count as written, so whoever takes the
    // range sees them.
    if (Bus.dispi.WriteData(static_cast<uint16_t>(value), clearBytes)) {
      std::fill_n(Bus.videoMemory.begin(), clearBytes, 0);
      NoteWritten(0, clearBytes);
    }
  } else if (PciConfig::Decodes(port)) {
    Bus.pci.Write(port, bytes, value);
  } else if (VgaRegisters::Decodes(port)) {
    // Low byte first: the word 0F02h puts 02h in port and then 0Fh in port + 1, the order that VGA
    // index and data pairs need.
    for (unsigned i = 0; i < bytes; ++i) {
      Bus.vga.Write(static_cast<uint16_t>(port + i), static_cast<uint8_t>(value >> (8 * i)));
    }
  } else if (IsDebugPort(port)) {
    if (Bus.debugText.size() < LongestDebugText) Bus.debugText += static_cast<char>(value & 0xFF);
  }
}

uint32_t WidthMask(unsigned bytes) {
  // Four bytes are a case apart because shifting a 32-bit value by 32 is undefined; 2 gives FFFFh.
  return bytes >= 4 ? 0xFFFFFFFF : (1u << (8 * bytes)) - 1;
}

}  // namespace

void ResetRomBus() {
  Bus.dispi.Reset();
  Bus.vga.Reset();
  Bus.pci.Reset();
  Bus.videoMemory.assign(VideoMemoryBytes, 0);
  Bus.highMemory.assign(HighMemoryBytes, 0);
  Bus.writtenFirst = UINT32_MAX;
  Bus.writtenEnd = 0;
  Bus.ports.clear();
  Bus.debugText.clear();
}

void ReleaseRomBus() {
  Bus = RomBus();
}

uint8_t ReadBus(uint32_t address) {
  uint32_t offset = 0;
  if (VideoOffsetOf(address, offset)) return Bus.videoMemory[offset];
  if (address < MemoryBytes) return ReadMemory(address);
  // Addresses below MemoryBytes have returned already, so the subtraction cannot wrap.
  if (address - MemoryBytes < Bus.highMemory.size()) return Bus.highMemory[address - MemoryBytes];
  return OpenBus;
}

void WriteBus(uint32_t address, uint8_t value) {
  uint32_t offset = 0;
  if (VideoOffsetOf(address, offset)) {
    Bus.videoMemory[offset] = value;
    NoteWritten(offset, offset + 1);
  } else if (address < MemoryBytes) {
    WriteMemory(address, value);
  } else if (address - MemoryBytes < Bus.highMemory.size()) {
    Bus.highMemory[address - MemoryBytes] = value;
  }
}

uint32_t ReadPort(uint16_t port, unsigned bytes) {
  // One access counts once, under its first port whatever its width, and even when no device
  // answers.
  ++Bus.ports[port].reads;
  return ReadDevice(port, bytes) & WidthMask(bytes);
}

void WritePort(uint16_t port, unsigned bytes, uint32_t value) {
  ++Bus.ports[port].writes;
  WriteDevice(port, bytes, value & WidthMask(bytes));
}

const Dispi& DisplayInterface() {
  return Bus.dispi;
}

uint8_t VideoMemoryByte(uint32_t offset) {
  return offset < Bus.videoMemory.size() ? Bus.videoMemory[offset] : 0;
}

void TakeWrittenVideoMemory(uint32_t& first, uint32_t& end) {
  if (Bus.writtenFirst >= Bus.writtenEnd) {
    first = end = 0;
  } else {
    first = Bus.writtenFirst;
    end = Bus.writtenEnd;
  }
  Bus.writtenFirst = UINT32_MAX;
  Bus.writtenEnd = 0;
}

std::map<uint16_t, PortUse> TakePortUse() {
  std::map<uint16_t, PortUse> used;
  used.swap(Bus.ports);
  return used;
}

std::string TakeDebugText() {
  std::string text;
  text.swap(Bus.debugText);
  return text;
}

}  // namespace pcsim
