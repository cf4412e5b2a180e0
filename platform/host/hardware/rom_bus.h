// What the ROM's code reaches by address and by port: the simulated PC's
// 1 MiB, the 64K above it, video memory in the A0000h window and at the
// frame buffer's PCI address, and the adapter's ports.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/host/hardware/adapter.h"
#include "platform/host/hardware/dispi.h"
#include "platform/host/hardware/firmware_config.h"

namespace pcsim {

// Fresh hardware around `adapter`, whose PCI header is `header`: video
// memory cleared, every register at
// its power-on value.
void ResetRomBus(const AdapterModel& adapter, const PciHeader& header);
// Makes [first, end) read-only to the ROM's code, as the system BIOS locks
// the shadowed ROM area when it has run the option ROMs.
void WriteProtect(uint32_t first, uint32_t end);
// Gives the video memory back to the host.
void ReleaseRomBus();
// Notes every byte the ROM's code writes in [first, end) (the ROM's own
// image during its initialisation) until TakeWatchedWrites; a range of
// length 0 watches nothing.
void WatchWrites(uint32_t first, uint32_t end);
// The offsets from `first` written since, as ranges [first, end) in order;
// the watch ends.
struct WrittenRange {
  uint32_t first = 0;
  uint32_t end = 0;
};
std::vector<WrittenRange> TakeWatchedWrites();

uint8_t ReadBus(uint32_t address);
void WriteBus(uint32_t address, uint8_t value);
// An access of `bytes` (1, 2 or 4) as the processor makes it: device
// registers mapped in memory see it whole, memory byte by byte.
uint32_t ReadBusAccess(uint32_t address, unsigned bytes);
void WriteBusAccess(uint32_t address, unsigned bytes, uint32_t value);

uint32_t ReadPort(uint16_t port, unsigned bytes);
void WritePort(uint16_t port, unsigned bytes, uint32_t value);

// Memory above 1 MiB for the system BIOS's memory manager: `bytes` at an
// address that is a multiple of `alignment` (a power of two), top down;
// 0 when there is no more.
uint32_t AllocateHighMemory(uint32_t bytes, uint32_t alignment);
// The frame buffer the ROM set through the firmware configuration.
const RamfbSetting& RamfbFrame();

// The display interface as the ROM left it, and video memory.
const Dispi& DisplayInterface();
// The frame in video memory the adapter shows now: the display interface's
// while it is enabled, else the Cirrus or ATI extended mode's; false while
// it shows a VGA mode.
bool GraphicsFrame(DispiFrame& frame);
uint32_t VideoMemorySize();
uint8_t VideoMemoryByte(uint32_t offset);  // 0 beyond video memory
// The `bytes` of video memory from `offset` on; null unless all of them lie
// in it.
const uint8_t* VideoMemoryAt(uint32_t offset, uint32_t bytes);
// The video memory written since the last call, as ranges [first, end) in
// order, whole blocks of WrittenBlockBytes; none when nothing was written.
// Their number grows with what was written, never with the memory's size.
constexpr uint32_t WrittenBlockBytes = 256;
struct VideoMemoryRange {
  uint32_t first = 0;
  uint32_t end = 0;
};
std::vector<VideoMemoryRange> TakeWrittenVideoMemory();

// For the trace: the ports used and the debug text written since the last
// call, then forgotten.
struct PortUse {
  unsigned reads = 0;
  unsigned writes = 0;
};
std::map<uint16_t, PortUse> TakePortUse();
// A register the ROM used that the ROM machine has no model of: a port
// nothing answers (`index` -1), or an index of a known register file beyond
// the adapter's chip (the VGA's, the CL-GD5446's, the display interface's),
// named by its index port.
struct UnmodelledRegister {
  uint16_t port = 0;
  int index = -1;
  friend bool operator<(const UnmodelledRegister& a, const UnmodelledRegister& b) {
    return a.port != b.port ? a.port < b.port : a.index < b.index;
  }
};
std::map<UnmodelledRegister, PortUse> TakeUnmodelledUse();
std::string TakeDebugText();

}  // namespace pcsim
