#include "platform/host/hardware/firmware_config.h"

#include <cstring>

#include "platform/host/hardware/cost_meter.h"
#include "platform/host/hardware/rom_bus.h"

namespace pcsim {
namespace {

constexpr uint16_t SignatureItem = 0x0000;
constexpr uint16_t IdItem = 0x0001;
constexpr uint16_t FileDirectoryItem = 0x0019;
// The selector QEMU gives etc/ramfb on its PC.
constexpr uint16_t RamfbItem = 0x0026;
constexpr const char* RamfbName = "etc/ramfb";
constexpr uint32_t DirectoryEntryBytes = 64;  // size, select, reserved, 56-byte name
// The interface's version bits: traditional and DMA.
constexpr uint32_t Features = 0x3;

constexpr uint32_t DmaError = 0x01;
constexpr uint32_t DmaRead = 0x02;
constexpr uint32_t DmaSkip = 0x04;
constexpr uint32_t DmaSelect = 0x08;
constexpr uint32_t DmaWrite = 0x10;
// No ROM moves more than this in one transfer; a longer one is refused.
constexpr uint32_t LongestTransfer = 1u << 16;

uint32_t BigEndian32(uint32_t address) {
  return static_cast<uint32_t>(ReadBus(address)) << 24 | ReadBus(address + 1) << 16 |
         ReadBus(address + 2) << 8 | ReadBus(address + 3);
}

void PutBigEndian32(uint32_t address, uint32_t value) {
  for (unsigned i = 0; i < 4; ++i)
    WriteBus(address + i, static_cast<uint8_t>(value >> (24 - 8 * i)));
}

uint64_t FileBig(const std::array<uint8_t, 28>& file, unsigned at, unsigned bytes) {
  uint64_t value = 0;
  for (unsigned i = 0; i < bytes; ++i) value = value << 8 | file[at + i];
  return value;
}

}  // namespace

uint8_t FirmwareConfig::ItemByte(uint32_t offset) const {
  switch (selector_) {
    case SignatureItem:
      return offset < 4 ? static_cast<uint8_t>("QEMU"[offset]) : 0;
    case IdItem:
      return offset < 4 ? static_cast<uint8_t>(Features >> (8 * offset)) : 0;
    case FileDirectoryItem: {
      // A big-endian count, then one entry.
      if (offset < 4) return offset == 3 ? 1 : 0;
      uint32_t at = offset - 4;
      if (at >= DirectoryEntryBytes) return 0;
      if (at < 4) return static_cast<uint8_t>(ramfbFile_.size() >> (24 - 8 * at));
      if (at < 6) return static_cast<uint8_t>(RamfbItem >> (at == 4 ? 8 : 0));
      if (at < 8) return 0;
      return at - 8 < std::strlen(RamfbName) ? static_cast<uint8_t>(RamfbName[at - 8]) : 0;
    }
    case RamfbItem:
      return offset < ramfbFile_.size() ? ramfbFile_[offset] : 0;
    default:
      return 0;
  }
}

void FirmwareConfig::WriteItemByte(uint32_t offset, uint8_t value) {
  if (selector_ != RamfbItem || offset >= ramfbFile_.size()) return;
  ramfbFile_[offset] = value;
  if (offset + 1 == ramfbFile_.size()) {
    ramfb_.address = FileBig(ramfbFile_, 0, 8);
    ramfb_.fourcc = static_cast<uint32_t>(FileBig(ramfbFile_, 8, 4));
    ramfb_.width = static_cast<uint32_t>(FileBig(ramfbFile_, 16, 4));
    ramfb_.height = static_cast<uint32_t>(FileBig(ramfbFile_, 20, 4));
    ramfb_.stride = static_cast<uint32_t>(FileBig(ramfbFile_, 24, 4));
  }
}

// The access block at `address`: control, length, then the guest address
// (high dword first), all big-endian. Done, the control word reads 0.
void FirmwareConfig::RunDma(uint32_t address) {
  uint32_t control = BigEndian32(address);
  uint32_t length = BigEndian32(address + 4);
  uint32_t high = BigEndian32(address + 8);
  uint32_t target = BigEndian32(address + 12);
  if ((control & DmaSelect) != 0) {
    selector_ = static_cast<uint16_t>(control >> 16);
    offset_ = 0;
  }
  if (length > LongestTransfer || (high != 0 && (control & (DmaRead | DmaWrite)) != 0)) {
    PutBigEndian32(address, DmaError);
    return;
  }
  // Charged to the ROM as the block move is: two steps a byte.
  ChargeDeviceWork(uint64_t{length} * 2);
  for (uint32_t i = 0; i < length; ++i) {
    if ((control & DmaRead) != 0) {
      WriteBus(target + i, ItemByte(offset_));
    } else if ((control & DmaWrite) != 0) {
      WriteItemByte(offset_, ReadBus(target + i));
    } else if ((control & DmaSkip) == 0) {
      break;
    }
    ++offset_;
  }
  PutBigEndian32(address, 0);
}

uint32_t FirmwareConfig::Read(uint16_t port, unsigned bytes) {
  if (port == DataPort) {
    uint32_t value = 0;
    for (unsigned i = 0; i < bytes; ++i)
      value |= static_cast<uint32_t>(ItemByte(offset_++)) << (8 * i);
    return value;
  }
  return 0;
}

void FirmwareConfig::Write(uint16_t port, unsigned bytes, uint32_t value) {
  if (port == SelectorPort && bytes == 2) {
    selector_ = static_cast<uint16_t>(value);
    offset_ = 0;
  } else if (port == DmaHighPort && bytes == 4) {
    dmaHigh_ = value;
  } else if (port == DmaLowPort && bytes == 4) {
    // The address is written big-endian: the port sees its bytes swapped.
    uint32_t address =
        (value & 0xFF) << 24 | (value & 0xFF00) << 8 | (value >> 8 & 0xFF00) | value >> 24;
    if (dmaHigh_ == 0) RunDma(address);
    dmaHigh_ = 0;
  }
}

}  // namespace pcsim
