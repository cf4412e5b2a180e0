#include "platform/host/hardware/rom_bus.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

#include "platform/host/hardware/ati_registers.h"
#include "platform/host/hardware/cost_meter.h"
#include "platform/host/hardware/display.h"
#include "platform/host/hardware/firmware_config.h"
#include "platform/host/hardware/memory.h"
#include "platform/host/hardware/pci_config.h"
#include "platform/host/hardware/vga_registers.h"

namespace pcsim {
namespace {

// Clearing video memory costs the ROM's budget one step for each 4 bytes
// (a pixel of 32 bits), about what the clear and the copy of the cleared
// frame to the display cost the host.
constexpr uint32_t ClearedBytesPerStep = 4;

constexpr uint32_t WindowStart = 0xA0000;
constexpr uint32_t WindowBytes = 0x10000;
// The VGA decodes 128K from A0000h; with the display interface on, only the
// first 64K reach video memory (through the bank) and the rest reaches
// nothing: reads float high, writes are lost.
constexpr uint32_t VgaApertureEnd = 0xC0000;
constexpr uint32_t HighMemoryBytes = 0x10000;
// Where the ROMs write their debug log, one character per byte written; a
// wider write is dropped, as QEMU's debug console drops it.
constexpr uint16_t DebugPorts[] = {0x402, 0x500};
constexpr std::size_t LongestDebugText = 1 << 16;
// Unanswered reads float high, as on a bus where nothing drives the lines.
constexpr uint8_t OpenBus = 0xFF;

// QEMU's PC with its default 128 MiB: RAM above 1 MiB ends at 7FE0000h
// (ACPI tables follow). What the memory manager hands out comes from
// below there; a ROM gets at most this much in all.
constexpr uint32_t HighZoneEnd = 0x07FE0000;
constexpr uint32_t MostAllocated = 8u << 20;
// The blocks are looked up on every access above 1 MiB: a ROM that asks for
// thousands of tiny ones would slow every access down; a ROM asks for one
// or two.
constexpr std::size_t MostAllocations = 64;

// Behind the standard VGA's BAR2: the EDID, the VGA's ports from 3C0h and
// the display interface's registers, one word each.
constexpr uint32_t Bar2Bytes = 0x1000;
constexpr uint32_t Bar2EdidBytes = 0x100;
constexpr uint32_t Bar2VgaPorts = 0x400;
constexpr uint32_t Bar2VgaPortCount = 0x20;
constexpr uint16_t FirstVgaPort = 0x3C0;
constexpr uint32_t Bar2Dispi = 0x500;
constexpr uint32_t Bar2DispiBytes = 0x16;

constexpr uint32_t PlainBlockBytes = 0x10000;
constexpr uint32_t PlainBlocks = MemoryBytes / PlainBlockBytes;

// Memory handed over already cleared by the system, so that an adapter's
// 16 MiB cost a program only the pages the ROM and the display touch. The
// mapping outlives the machine: given back cleared (the pages returned to
// the system), it serves the next machine of the same size, which a fuzz
// target starts thousands of times a second. A page that cannot be reached
// lies on each side, so an access past either end faults as the
// sanitizers' redzones round an allocation would report it.
class ClearedBytes {
 public:
  ClearedBytes() = default;
  ClearedBytes(ClearedBytes&& other) noexcept { Take(other); }
  ClearedBytes& operator=(ClearedBytes&& other) noexcept {
    if (this != &other) {
      Unmap();
      Take(other);
    }
    return *this;
  }
  ~ClearedBytes() { Unmap(); }

  void Assign(std::size_t size) {
    if (size != size_ || base_ == nullptr) {
      Unmap();
      Map(size);
      return;
    }
    if (inUse_) Clear();  // a released mapping is clear already
    inUse_ = true;
  }
  // No bytes, the mapping kept cleared for the next Assign of its size.
  void Release() {
    Clear();
    inUse_ = false;
  }
  std::size_t Size() const { return inUse_ ? size_ : 0; }
  uint8_t* Data() { return inUse_ ? bytes_ : nullptr; }
  uint8_t& operator[](std::size_t at) { return bytes_[at]; }

 private:
  static std::size_t PageBytes() { return static_cast<std::size_t>(sysconf(_SC_PAGESIZE)); }
  std::size_t MappedBytes() const { return (size_ + PageBytes() - 1) / PageBytes() * PageBytes(); }
  // The bytes end where the guard page after them begins.
  void Map(std::size_t size) {
    size_ = size;
    inUse_ = true;
    if (size == 0) return;
    std::size_t page = PageBytes();
    void* base = mmap(nullptr, MappedBytes() + 2 * page, PROT_NONE,
                      MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (base == MAP_FAILED) throw std::bad_alloc();
    base_ = static_cast<uint8_t*>(base);
    if (mprotect(base_ + page, MappedBytes(), PROT_READ | PROT_WRITE) != 0) {
      Unmap();
      throw std::bad_alloc();
    }
    bytes_ = base_ + page + (MappedBytes() - size);
  }
  void Clear() {
    if (base_ != nullptr) madvise(base_ + PageBytes(), MappedBytes(), MADV_DONTNEED);
  }
  void Unmap() {
    if (base_ != nullptr) munmap(base_, MappedBytes() + 2 * PageBytes());
    base_ = nullptr;
    bytes_ = nullptr;
    size_ = 0;
    inUse_ = false;
  }
  void Take(ClearedBytes& other) {
    base_ = other.base_;
    bytes_ = other.bytes_;
    size_ = other.size_;
    inUse_ = other.inUse_;
    other.base_ = nullptr;
    other.bytes_ = nullptr;
    other.size_ = 0;
    other.inUse_ = false;
  }

  uint8_t* base_ = nullptr;
  uint8_t* bytes_ = nullptr;
  std::size_t size_ = 0;
  bool inUse_ = false;
};

struct RomBus {
  const AdapterModel* adapter = nullptr;
  Dispi dispi;
  VgaRegisters vga;
  PciConfig pci;
  ClearedBytes videoMemory;
  std::vector<uint8_t> highMemory;
  FirmwareConfig firmwareConfig;
  AtiRegisters ati;
  // System control port B (61h): the speaker's bits as written, and the
  // memory refresh bit, which a BIOS watches toggle to wait a few
  // microseconds: it toggles on every read.
  uint8_t portB = 0;
  bool refreshToggle = false;
  // Memory the system BIOS's memory manager handed out above 1 MiB, top
  // down from where QEMU's PC's RAM ends.
  struct Block {
    uint32_t address;
    std::vector<uint8_t> bytes;
  };
  std::vector<Block> allocated;
  uint32_t allocationTop = 0;
  // A flag for each block of video memory written since the last look, and
  // the blocks in the order first written.
  std::vector<uint8_t> writtenFlags;
  std::vector<uint32_t> writtenBlocks;
  // The adapter clears from the start of video memory: how far it cleared.
  uint32_t clearedEnd = 0;
  std::map<uint16_t, PortUse> ports;
  std::map<UnmodelledRegister, PortUse> unmodelled;
  std::string debugText;
  // The shadowed ROM the system BIOS write-protected: writes there are lost.
  uint32_t protectedFirst = 0;
  uint32_t protectedEnd = 0;
  // The range whose writes are noted, a flag a byte.
  uint32_t watchedFirst = 0;
  std::vector<uint8_t> watchedWritten;
  // A bit for each 64K of the PC's memory where a read, or a write,
  // reaches that memory and nothing else: every fetch of the ROM's code
  // goes there, and so need not ask each device in turn. Worked out again
  // whenever what is mapped can move (a PCI BAR, the locked ROM).
  uint32_t plainRead = 0;
  uint32_t plainWrite = 0;
  // Where the frame buffer, BAR2's registers and the blocks handed out lie
  // now. Above the 64K past 1 MiB nothing else is: reads there float high
  // and writes are lost, so a string instruction that runs far through
  // such addresses need not ask each device either.
  struct Span {
    uint64_t first = 0;
    uint64_t end = 0;
  };
  std::array<Span, 3> mapped = {};
  // How each half of the window at A0000h reaches video memory: from
  // `base` on, not at all, or as the Cirrus registers say when its bank
  // wraps round the memory.
  static constexpr uint32_t WindowHalfBytes = 0x8000;
  struct WindowHalf {
    enum Reach { NoVideo, Video, Unknown } reach = NoVideo;
    uint32_t base = 0;
  };
  std::array<WindowHalf, 2> window = {};
  // From the end of the high memory up to the first of them.
  uint32_t openFirst = 0;
  uint32_t openBytes = 0;
};

RomBus Bus;

void NoteWritten(uint32_t offset) {
  uint32_t block = offset / WrittenBlockBytes;
  if (block >= Bus.writtenFlags.size() || Bus.writtenFlags[block] != 0) return;
  Bus.writtenFlags[block] = 1;
  Bus.writtenBlocks.push_back(block);
}

// Video memory behind an address: the bank in the window while the display
// interface is enabled, and the frame buffer at its PCI address.
uint32_t FrameBufferBase() {
  if (Bus.adapter == nullptr) return 0;
  if (!Bus.adapter->onPci) return Bus.adapter->frameBufferAddress;
  return Bus.pci.AdapterBarBase(Bus.adapter->frameBufferBar);
}

// Where each 32K half of the window at A0000h reaches video memory, worked
// out again after every register the ROM writes: a mode set writes the
// window a pixel at a time.
void MapWindow() {
  constexpr uint32_t HalfBytes = RomBus::WindowHalfBytes;
  for (uint32_t half = 0; half < Bus.window.size(); ++half) {
    RomBus::WindowHalf& mapped = Bus.window[half];
    uint32_t first = half * HalfBytes;
    uint32_t last = 0;
    if (Bus.dispi.Enabled()) {
      mapped = {RomBus::WindowHalf::Video, Bus.dispi.BankOffset() + first};
    } else if (!Bus.vga.CirrusWindow(first, mapped.base)) {
      mapped.reach = RomBus::WindowHalf::NoVideo;
    } else if (Bus.vga.CirrusWindow(first + HalfBytes - 1, last) &&
               last == mapped.base + HalfBytes - 1) {
      mapped.reach = RomBus::WindowHalf::Video;
    } else {
      mapped.reach = RomBus::WindowHalf::Unknown;  // the bank wraps round the memory
    }
  }
}

bool VideoOffsetOf(uint32_t address, uint32_t& offset) {
  uint32_t size = static_cast<uint32_t>(Bus.videoMemory.Size());
  if (address >= WindowStart && address < WindowStart + WindowBytes) {
    uint32_t into = address - WindowStart;
    const RomBus::WindowHalf& half = Bus.window[into / RomBus::WindowHalfBytes];
    if (half.reach == RomBus::WindowHalf::Video) {
      offset = half.base + into % RomBus::WindowHalfBytes;
      return offset < size;
    }
    if (half.reach == RomBus::WindowHalf::Unknown && Bus.vga.CirrusWindow(into, offset)) {
      return offset < size;
    }
  }
  const RomBus::Span& frameBuffer = Bus.mapped[0];
  if (address >= frameBuffer.first && address < frameBuffer.end) {
    offset = static_cast<uint32_t>(address - frameBuffer.first);
    return true;
  }
  return false;
}

bool UndecodedAperture(uint32_t address) {
  return address >= WindowStart + WindowBytes && address < VgaApertureEnd && Bus.dispi.Enabled();
}

bool IsDebugPort(uint16_t port) {
  return std::find(std::begin(DebugPorts), std::end(DebugPorts), port) != std::end(DebugPorts);
}

// The offset into the ATI registers' ports, where the adapter has them.
bool AtiPortOffset(uint16_t port, uint32_t& offset) {
  if (Bus.adapter == nullptr || !Bus.adapter->ati) return false;
  uint16_t base = Bus.pci.AdapterIoBase(1);
  if (base == 0 || port < base || uint32_t{port} - base >= AtiRegisters::PortCount) return false;
  offset = port - base;
  return true;
}

bool HasDispiPorts() {
  return Bus.adapter != nullptr && Bus.adapter->dispiPorts;
}

// Which 64K blocks of the PC's 1 MiB hold memory and nothing else: all but
// the VGA's 128K and those a frame buffer or BAR2's registers reach into;
// for writes, the locked ROM's blocks too.
void MapPlainMemory() {
  auto unmark = [](uint32_t& plain, uint64_t first, uint64_t bytes) {
    for (uint64_t block = first / PlainBlockBytes; block < PlainBlocks; ++block) {
      if (block * PlainBlockBytes >= first + bytes) break;
      plain &= ~(1u << block);
    }
  };
  uint32_t plain = Bus.adapter != nullptr ? (1u << PlainBlocks) - 1 : 0;
  unmark(plain, WindowStart, VgaApertureEnd - WindowStart);
  uint32_t frameBuffer = FrameBufferBase();
  if (frameBuffer != 0) unmark(plain, frameBuffer, Bus.videoMemory.Size());
  if (Bus.adapter != nullptr && Bus.adapter->bar2Registers) {
    uint32_t bar2 = Bus.pci.AdapterBarBase(2);
    if (bar2 != 0) unmark(plain, bar2, Bar2Bytes);
  }
  Bus.plainRead = plain;
  if (Bus.protectedEnd > Bus.protectedFirst) {
    unmark(plain, Bus.protectedFirst, Bus.protectedEnd - Bus.protectedFirst);
  }
  if (!Bus.watchedWritten.empty()) unmark(plain, Bus.watchedFirst, Bus.watchedWritten.size());
  Bus.plainWrite = plain;
  Bus.mapped = {};
  if (frameBuffer != 0)
    Bus.mapped[0] = {frameBuffer, uint64_t{frameBuffer} + Bus.videoMemory.Size()};
  if (Bus.adapter != nullptr && Bus.adapter->bar2Registers) {
    uint32_t bar2 = Bus.pci.AdapterBarBase(2);
    if (bar2 != 0) Bus.mapped[1] = {bar2, uint64_t{bar2} + Bar2Bytes};
  }
  if (!Bus.allocated.empty()) Bus.mapped[2] = {Bus.allocationTop, HighZoneEnd};
  uint64_t openFirst = MemoryBytes + HighMemoryBytes;
  uint64_t openEnd = Bus.adapter != nullptr ? uint64_t{1} << 32 : openFirst;
  for (const RomBus::Span& span : Bus.mapped) {
    if (span.end <= openFirst) continue;
    openEnd = std::min(openEnd, std::max(span.first, openFirst));
  }
  Bus.openFirst = static_cast<uint32_t>(openFirst);
  Bus.openBytes = static_cast<uint32_t>(openEnd - openFirst);
}

// The offset into BAR2's registers, where the adapter has them there.
bool Bar2OffsetOf(uint32_t address, uint32_t& offset) {
  const RomBus::Span& bar2 = Bus.mapped[1];
  if (address < bar2.first || address >= bar2.end) return false;
  offset = static_cast<uint32_t>(address - bar2.first);
  return true;
}

// Whether all `bytes` from `address` lie in the addresses above the high
// memory up to the first thing mapped there, where nothing answers.
bool InOpenBus(uint32_t address, unsigned bytes) {
  uint32_t into = address - Bus.openFirst;
  return into < Bus.openBytes && bytes <= Bus.openBytes - into;
}

// Whether the byte at `address` lies in memory and nothing else.
bool InPlainMemory(uint32_t address, uint32_t plain) {
  return address < MemoryBytes && ((plain >> (address / PlainBlockBytes)) & 1) != 0;
}

// Whether all `bytes` from `address` lie in memory and nothing else.
bool InPlainMemory(uint32_t address, unsigned bytes, uint32_t plain) {
  uint32_t last = address + (bytes - 1);
  if (last >= MemoryBytes || last < address) return false;
  return ((plain >> (address / PlainBlockBytes)) & (plain >> (last / PlainBlockBytes)) & 1) != 0;
}

constexpr uint16_t SystemControlPortB = 0x61;
constexpr uint8_t RefreshBit = 0x10;

void NoteUnmodelled(uint16_t port, int index, bool write) {
  PortUse& use = Bus.unmodelled[UnmodelledRegister{port, index}];
  ++(write ? use.writes : use.reads);
}

// A VGA port's byte, noted when it reaches an index beyond the chip's.
void NoteVgaIndex(uint16_t port, bool write) {
  uint16_t indexPort = 0;
  uint8_t index = 0;
  if (Bus.vga.BeyondModel(port, write, indexPort, index)) NoteUnmodelled(indexPort, index, write);
}

// The display interface's registers run to VIDEO_MEMORY_64K.
constexpr uint16_t LastDispiIndex = 0x0A;

void NoteDispiIndex(bool write) {
  if (Bus.dispi.ReadIndex() > LastDispiIndex) {
    NoteUnmodelled(DispiIndexPort, Bus.dispi.ReadIndex(), write);
  }
}

uint32_t ReadDevice(uint16_t port, unsigned bytes) {
  if (port == SystemControlPortB) {
    Bus.refreshToggle = !Bus.refreshToggle;
    return (Bus.portB & 0x0F) | (Bus.refreshToggle ? RefreshBit : 0);
  }
  uint32_t atiOffset = 0;
  if (AtiPortOffset(port, atiOffset)) return Bus.ati.Read(atiOffset);
  if (port == DispiIndexPort && HasDispiPorts()) return Bus.dispi.ReadIndex();
  if (port == DispiDataPort && HasDispiPorts()) {
    NoteDispiIndex(false);
    return Bus.dispi.ReadData();
  }
  if (PciConfig::Decodes(port)) return Bus.pci.Read(port, bytes);
  if (FirmwareConfig::Decodes(port) && Bus.adapter->firmwareConfig) {
    return Bus.firmwareConfig.Read(port, bytes);
  }
  if (VgaRegisters::Decodes(port)) {
    // A word or dword access reaches consecutive ports.
    uint32_t value = 0;
    for (unsigned i = 0; i < bytes; ++i) {
      NoteVgaIndex(static_cast<uint16_t>(port + i), false);
      value |= static_cast<uint32_t>(Bus.vga.Read(static_cast<uint16_t>(port + i))) << (8 * i);
    }
    return value;
  }
  NoteUnmodelled(port, -1, false);
  return 0xFFFFFFFF;
}

void WriteDispiData(uint16_t value) {
  uint32_t clearBytes = 0;
  if (Bus.dispi.WriteData(value, clearBytes)) {
    uint32_t cleared = std::min(clearBytes, static_cast<uint32_t>(Bus.videoMemory.Size()));
    ChargeDeviceWork(cleared / ClearedBytesPerStep);
    std::memset(Bus.videoMemory.Data(), 0, cleared);
    Bus.clearedEnd = std::max(Bus.clearedEnd, cleared);
  }
  MapWindow();
}

void WriteDevice(uint16_t port, unsigned bytes, uint32_t value) {
  uint32_t atiOffset = 0;
  if (port == SystemControlPortB) {
    Bus.portB = static_cast<uint8_t>(value);
  } else if (AtiPortOffset(port, atiOffset)) {
    Bus.ati.Write(atiOffset, bytes, value);
  } else if (port == DispiIndexPort && HasDispiPorts()) {
    Bus.dispi.WriteIndex(static_cast<uint16_t>(value));
  } else if (port == DispiDataPort && HasDispiPorts()) {
    NoteDispiIndex(true);
    WriteDispiData(static_cast<uint16_t>(value));
  } else if (PciConfig::Decodes(port)) {
    Bus.pci.Write(port, bytes, value);
    MapPlainMemory();
  } else if (FirmwareConfig::Decodes(port) && Bus.adapter->firmwareConfig) {
    Bus.firmwareConfig.Write(port, bytes, value);
  } else if (VgaRegisters::Decodes(port)) {
    for (unsigned i = 0; i < bytes; ++i) {
      NoteVgaIndex(static_cast<uint16_t>(port + i), true);
      Bus.vga.Write(static_cast<uint16_t>(port + i), static_cast<uint8_t>(value >> (8 * i)));
    }
    MapWindow();
  } else if (IsDebugPort(port)) {
    if (bytes == 1 && Bus.debugText.size() < LongestDebugText) {
      Bus.debugText += static_cast<char>(value & 0xFF);
    }
  } else {
    NoteUnmodelled(port, -1, true);
  }
}

uint32_t WidthMask(unsigned bytes) {
  return bytes >= 4 ? 0xFFFFFFFF : (1u << (8 * bytes)) - 1;
}

// BAR2's registers, read and written whole: the display interface's are
// words, so a dword reaches two of them.
uint32_t ReadBar2(uint32_t offset, unsigned bytes) {
  uint32_t value = 0;
  for (unsigned i = 0; i < bytes; ++i) {
    uint32_t at = offset + i;
    uint8_t byte = 0;
    if (at < Bar2EdidBytes) {
      byte = DisplayEdid()[at];
    } else if (at >= Bar2VgaPorts && at < Bar2VgaPorts + Bar2VgaPortCount) {
      byte = static_cast<uint8_t>(
          ReadDevice(static_cast<uint16_t>(FirstVgaPort + at - Bar2VgaPorts), 1));
    } else if (at >= Bar2Dispi && at < Bar2Dispi + Bar2DispiBytes) {
      // The index port's register is not the one the memory access uses.
      uint16_t index = Bus.dispi.ReadIndex();
      Bus.dispi.WriteIndex(static_cast<uint16_t>((at - Bar2Dispi) / 2));
      byte = static_cast<uint8_t>(Bus.dispi.ReadData() >> (8 * ((at - Bar2Dispi) % 2)));
      Bus.dispi.WriteIndex(index);
    }
    value |= static_cast<uint32_t>(byte) << (8 * i);
  }
  return value;
}

void WriteBar2(uint32_t offset, unsigned bytes, uint32_t value) {
  if (offset >= Bar2Dispi && offset < Bar2Dispi + Bar2DispiBytes) {
    // Word by word, as the device takes them; the index port's register
    // is left as it was.
    uint16_t index = Bus.dispi.ReadIndex();
    for (unsigned i = 0; i < std::max(bytes, 2u); i += 2) {
      uint32_t at = offset + i - Bar2Dispi;
      if (at >= Bar2DispiBytes) break;
      Bus.dispi.WriteIndex(static_cast<uint16_t>(at / 2));
      WriteDispiData(static_cast<uint16_t>(value >> (8 * i)));
    }
    Bus.dispi.WriteIndex(index);
    return;
  }
  for (unsigned i = 0; i < bytes; ++i) {
    uint32_t at = offset + i;
    if (at >= Bar2VgaPorts && at < Bar2VgaPorts + Bar2VgaPortCount) {
      WriteDevice(static_cast<uint16_t>(FirstVgaPort + at - Bar2VgaPorts), 1,
                  static_cast<uint8_t>(value >> (8 * i)));
    }
  }
}

RomBus::Block* AllocatedBlockOf(uint32_t address) {
  for (RomBus::Block& block : Bus.allocated) {
    if (address >= block.address && address - block.address < block.bytes.size()) return &block;
  }
  return nullptr;
}

// The accesses that reach a device or the memory around it, asked in turn
// (ReadBus and the rest take the memory alone and the open bus first).
uint8_t ReadMapped(uint32_t address) {
  uint32_t offset = 0;
  if (VideoOffsetOf(address, offset)) return Bus.videoMemory[offset];
  if (RomBus::Block* block = AllocatedBlockOf(address))
    return block->bytes[address - block->address];
  if (UndecodedAperture(address)) return OpenBus;
  if (address < MemoryBytes) return ReadMemory(address);
  if (address - MemoryBytes < Bus.highMemory.size()) return Bus.highMemory[address - MemoryBytes];
  return OpenBus;
}

void WriteMapped(uint32_t address, uint8_t value) {
  uint32_t offset = 0;
  if (VideoOffsetOf(address, offset)) {
    Bus.videoMemory[offset] = value;
    NoteWritten(offset);
  } else if (UndecodedAperture(address) ||
             (address >= Bus.protectedFirst && address < Bus.protectedEnd)) {
    return;
  } else if (address < MemoryBytes) {
    if (address - Bus.watchedFirst < Bus.watchedWritten.size()) {
      Bus.watchedWritten[address - Bus.watchedFirst] = 1;
    }
    WriteMemory(address, value);
  } else if (RomBus::Block* block = AllocatedBlockOf(address)) {
    block->bytes[address - block->address] = value;
  } else if (address - MemoryBytes < Bus.highMemory.size()) {
    Bus.highMemory[address - MemoryBytes] = value;
  }
}

// Where in video memory all `bytes` from `address` lie one after another,
// through a half of the window or at the frame buffer's own address; -1
// when they reach anything else, or BAR2's registers, which the access's
// first byte reaches before anything.
int64_t VideoAccessOffset(uint32_t address, unsigned bytes) {
  const RomBus::Span& bar2 = Bus.mapped[1];
  if (address >= bar2.first && address < bar2.end) return -1;
  uint64_t end = uint64_t{address} + bytes;
  uint64_t first = 0;
  if (address >= WindowStart && end <= WindowStart + WindowBytes) {
    uint32_t into = address - WindowStart;
    const RomBus::WindowHalf& half = Bus.window[into / RomBus::WindowHalfBytes];
    if (half.reach != RomBus::WindowHalf::Video ||
        (into + bytes - 1) / RomBus::WindowHalfBytes != into / RomBus::WindowHalfBytes) {
      return -1;
    }
    first = uint64_t{half.base} + into % RomBus::WindowHalfBytes;
  } else if (end > WindowStart && address < WindowStart + WindowBytes) {
    return -1;
  } else {
    const RomBus::Span& frameBuffer = Bus.mapped[0];
    if (address < frameBuffer.first || end > frameBuffer.end) return -1;
    first = address - frameBuffer.first;
  }
  return first + bytes <= Bus.videoMemory.Size() ? static_cast<int64_t>(first) : -1;
}

// Out of line, as the access functions call each of these last.
[[gnu::noinline]] uint32_t ReadPlainBytes(uint32_t address, unsigned bytes) {
  uint32_t value = 0;
  for (unsigned i = 0; i < bytes; ++i)
    value |= static_cast<uint32_t>(ReadMemory(address + i)) << (8 * i);
  return value;
}

[[gnu::noinline]] void WritePlainBytes(uint32_t address, unsigned bytes, uint32_t value) {
  for (unsigned i = 0; i < bytes; ++i)
    WriteMemory(address + i, static_cast<uint8_t>(value >> (8 * i)));
}

[[gnu::noinline]] uint32_t ReadMappedAccess(uint32_t address, unsigned bytes) {
  int64_t video = VideoAccessOffset(address, bytes);
  if (video >= 0) {
    auto at = static_cast<uint32_t>(video);
    uint32_t value = 0;
    for (unsigned i = 0; i < bytes; ++i)
      value |= static_cast<uint32_t>(Bus.videoMemory[at + i]) << (8 * i);
    return value;
  }
  uint32_t offset = 0;
  if (Bar2OffsetOf(address, offset)) return ReadBar2(offset, bytes);
  uint32_t value = 0;
  for (unsigned i = 0; i < bytes; ++i)
    value |= static_cast<uint32_t>(ReadBus(address + i)) << (8 * i);
  return value;
}

[[gnu::noinline]] void WriteMappedAccess(uint32_t address, unsigned bytes, uint32_t value) {
  int64_t video = VideoAccessOffset(address, bytes);
  if (video >= 0) {
    auto at = static_cast<uint32_t>(video);
    for (unsigned i = 0; i < bytes; ++i)
      Bus.videoMemory[at + i] = static_cast<uint8_t>(value >> (8 * i));
    // The bytes lie in at most two blocks.
    NoteWritten(at);
    NoteWritten(at + bytes - 1);
    return;
  }
  uint32_t offset = 0;
  if (Bar2OffsetOf(address, offset)) {
    WriteBar2(offset, bytes, value);
    return;
  }
  for (unsigned i = 0; i < bytes; ++i)
    WriteBus(address + i, static_cast<uint8_t>(value >> (8 * i)));
}

}  // namespace

void ResetRomBus(const AdapterModel& adapter, const PciHeader& header) {
  Bus.adapter = &adapter;
  Bus.dispi.Reset(adapter.videoMemoryBytes);
  Bus.vga.Reset(adapter.cirrus);
  Bus.pci.Reset(adapter, header);
  ForgetVideoMemory(Bus.videoMemory.Data());
  Bus.videoMemory.Assign(adapter.videoMemoryBytes);
  Bus.firmwareConfig.Reset();
  Bus.ati.Reset();
  Bus.portB = 0;
  Bus.refreshToggle = false;
  Bus.allocated.clear();
  Bus.allocationTop = HighZoneEnd;
  Bus.highMemory.assign(HighMemoryBytes, 0);
  Bus.writtenFlags.assign((Bus.videoMemory.Size() + WrittenBlockBytes - 1) / WrittenBlockBytes, 0);
  Bus.writtenBlocks.clear();
  Bus.clearedEnd = 0;
  Bus.ports.clear();
  Bus.unmodelled.clear();
  Bus.debugText.clear();
  Bus.protectedFirst = 0;
  Bus.protectedEnd = 0;
  Bus.watchedFirst = 0;
  Bus.watchedWritten.clear();
  MapPlainMemory();
  MapWindow();
}

void WatchWrites(uint32_t first, uint32_t end) {
  Bus.watchedFirst = first;
  Bus.watchedWritten.assign(end > first ? end - first : 0, 0);
  MapPlainMemory();
}

std::vector<WrittenRange> TakeWatchedWrites() {
  std::vector<WrittenRange> ranges;
  const std::vector<uint8_t>& written = Bus.watchedWritten;
  for (uint32_t i = 0; i < written.size(); ++i) {
    if (written[i] == 0) continue;
    if (!ranges.empty() && ranges.back().end == i) {
      ++ranges.back().end;
    } else {
      ranges.push_back({i, i + 1});
    }
  }
  WatchWrites(0, 0);
  return ranges;
}

void WriteProtect(uint32_t first, uint32_t end) {
  Bus.protectedFirst = first;
  Bus.protectedEnd = end;
  MapPlainMemory();
}

void ReleaseRomBus() {
  ForgetVideoMemory(Bus.videoMemory.Data());
  // Every part fresh, but the memories keep their storage for the next
  // machine: the video memory's mapping cleared, the others empty until
  // ResetRomBus fills them again.
  RomBus fresh;
  fresh.videoMemory = std::move(Bus.videoMemory);
  fresh.videoMemory.Release();
  fresh.highMemory.swap(Bus.highMemory);
  fresh.highMemory.clear();
  fresh.writtenFlags.swap(Bus.writtenFlags);
  fresh.writtenFlags.clear();
  Bus = std::move(fresh);
}

uint32_t AllocateHighMemory(uint32_t bytes, uint32_t alignment) {
  uint32_t total = 0;
  for (const RomBus::Block& block : Bus.allocated)
    total += static_cast<uint32_t>(block.bytes.size());
  if (Bus.allocated.size() >= MostAllocations) return 0;
  if (bytes == 0 || bytes > MostAllocated - total || Bus.allocationTop < bytes + MemoryBytes)
    return 0;
  uint32_t address = (Bus.allocationTop - bytes) & ~(alignment - 1);
  if (address < MemoryBytes + HighMemoryBytes) return 0;
  // The memory handed out is cleared, charged as the adapter's clears are.
  ChargeDeviceWork(bytes / ClearedBytesPerStep);
  Bus.allocated.push_back({address, std::vector<uint8_t>(bytes, 0)});
  Bus.allocationTop = address;
  MapPlainMemory();
  return address;
}

const RamfbSetting& RamfbFrame() {
  return Bus.firmwareConfig.Ramfb();
}

uint8_t ReadBus(uint32_t address) {
  if (InPlainMemory(address, Bus.plainRead)) return ReadMemory(address);
  if (InOpenBus(address, 1)) return OpenBus;
  return ReadMapped(address);
}

void WriteBus(uint32_t address, uint8_t value) {
  if (InPlainMemory(address, Bus.plainWrite)) {
    WriteMemory(address, value);
  } else if (!InOpenBus(address, 1)) {
    WriteMapped(address, value);
  }
}

uint32_t ReadBusAccess(uint32_t address, unsigned bytes) {
  // Every access a tail call, so that the ones to memory (each fetch of
  // the processor's code among them) need no stack frame here. The open
  // bus is asked first, as a string instruction that runs far reaches it
  // for millions of bytes, and the question costs memory's accesses one
  // comparison.
  if (InOpenBus(address, bytes)) return WidthMask(bytes);
  if (bytes == 1 && InPlainMemory(address, Bus.plainRead)) return ReadMemory(address);
  if (InPlainMemory(address, bytes, Bus.plainRead)) return ReadPlainBytes(address, bytes);
  return ReadMappedAccess(address, bytes);
}

void WriteBusAccess(uint32_t address, unsigned bytes, uint32_t value) {
  if (bytes == 1 && InPlainMemory(address, Bus.plainWrite)) {
    return WriteMemory(address, static_cast<uint8_t>(value));
  }
  if (InPlainMemory(address, bytes, Bus.plainWrite)) return WritePlainBytes(address, bytes, value);
  if (!InOpenBus(address, bytes)) WriteMappedAccess(address, bytes, value);
}

uint32_t ReadPort(uint16_t port, unsigned bytes) {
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

bool GraphicsFrame(DispiFrame& frame) {
  if (Bus.dispi.Enabled()) {
    frame = Bus.dispi.Frame();
    return true;
  }
  if (Bus.vga.CirrusFrame(frame)) return true;
  return Bus.adapter != nullptr && Bus.adapter->ati && Bus.ati.Frame(frame);
}

uint32_t VideoMemorySize() {
  return static_cast<uint32_t>(Bus.videoMemory.Size());
}

const uint8_t* VideoMemoryAt(uint32_t offset, uint32_t bytes) {
  uint32_t size = static_cast<uint32_t>(Bus.videoMemory.Size());
  if (offset > size || bytes > size - offset) return nullptr;
  return Bus.videoMemory.Data() + offset;
}

uint8_t VideoMemoryByte(uint32_t offset) {
  return offset < Bus.videoMemory.Size() ? Bus.videoMemory[offset] : 0;
}

std::vector<VideoMemoryRange> TakeWrittenVideoMemory() {
  std::sort(Bus.writtenBlocks.begin(), Bus.writtenBlocks.end());
  std::vector<VideoMemoryRange> ranges;
  uint32_t cleared = Bus.clearedEnd;
  if (cleared > 0) ranges.push_back({0, cleared});
  Bus.clearedEnd = 0;
  for (uint32_t block : Bus.writtenBlocks) {
    Bus.writtenFlags[block] = 0;
    uint32_t first = block * WrittenBlockBytes;
    uint32_t end = std::min<uint32_t>(first + WrittenBlockBytes,
                                      static_cast<uint32_t>(Bus.videoMemory.Size()));
    if (end <= cleared) continue;
    if (!ranges.empty() && ranges.back().end >= first) {
      ranges.back().end = end;
    } else {
      ranges.push_back({first, end});
    }
  }
  Bus.writtenBlocks.clear();
  return ranges;
}

std::map<uint16_t, PortUse> TakePortUse() {
  std::map<uint16_t, PortUse> used;
  used.swap(Bus.ports);
  return used;
}

std::map<UnmodelledRegister, PortUse> TakeUnmodelledUse() {
  std::map<UnmodelledRegister, PortUse> used;
  used.swap(Bus.unmodelled);
  return used;
}

std::string TakeDebugText() {
  std::string text;
  text.swap(Bus.debugText);
  return text;
}

}  // namespace pcsim
