#include "platform/host/hardware/adapter.h"

#include <algorithm>
#include <string>

#include "platform/host/base/hex_text.h"

namespace pcsim {
namespace {

constexpr uint32_t MiB = 1u << 20;

// Every header below is what QEMU 7.2's PC shows after SeaBIOS's set-up
// (tests/rom_reference/ has the recordings): the command register has I/O,
// memory and SERR enabled; the subsystem is QEMU's (1AF4:1100) unless the
// device names its own.
const PciHeader HostBridge = {
    {0x12378086, 0x00000103, 0x06000002, 0, 0, 0, 0, 0, 0, 0, 0, 0x11001AF4, 0, 0, 0, 0}, {}};
// Header type 80h: a multi-function device (IDE and power management are
// its other functions, which no video ROM looks at).
const PciHeader IsaBridge = {
    {0x70008086, 0x02000103, 0x06010000, 0x00800000, 0, 0, 0, 0, 0, 0, 0, 0x11001AF4, 0, 0, 0, 0},
    {}};

// -device VGA: 16 MB prefetchable at BAR0, BAR2 4K of registers.
const AdapterModel StandardVga = {
    .device = "VGA",
    .onPci = true,
    .header = {{0x11111234, 0x00000103, 0x03000002, 0, 0xFD000008, 0, 0xFEBF0000, 0, 0, 0, 0,
                0x11001AF4, 0xFEBE0000, 0, 0, 0},
               {0xFF000008, 0, 0xFFFFF000, 0, 0, 0, 0xFFFF0000}},
    .videoMemoryBytes = 16 * MiB,
    .dispiPorts = true,
    .bar2Registers = true,
};

// -device vmware-svga: its I/O ports at BAR0, video memory at BAR1, the
// command FIFO at BAR2; its own subsystem.
const AdapterModel VmwareSvga = {
    .device = "vmware-svga",
    .onPci = true,
    .header = {{0x040515AD, 0x00000103, 0x03000000, 0x00004000, 0x0000C011, 0xFD000008, 0xFE000008,
                0, 0, 0, 0, 0x040515AD, 0xFEBF0000, 0, 0, 0},
               {0xFFFFFFF1, 0xFF000008, 0xFFFF0008, 0, 0, 0, 0xFFFF0000}},
    .frameBufferBar = 1,
    .videoMemoryBytes = 16 * MiB,
    .dispiPorts = true,
};

// -device qxl-vga: 64 MB at BAR0 whose first 16 MB are the VGA's memory,
// 64 MB more at BAR1, 8K at BAR2, ports at BAR3; interrupt pin A.
const AdapterModel QxlVga = {
    .device = "qxl-vga",
    .onPci = true,
    .header = {{0x01001B36, 0x00000103, 0x03000005, 0, 0xF4000000, 0xF8000000, 0xFC010000,
                0x0000C001, 0, 0, 0, 0x11001AF4, 0xFC000000, 0, 0, 0x0000010A},
               {0xFC000000, 0xFC000000, 0xFFFFE000, 0xFFFFFFE1, 0, 0, 0xFFFF0000}},
    .videoMemoryBytes = 16 * MiB,
    .dispiPorts = true,
};

// -device virtio-vga: 8 MB at BAR0, the virtio registers in a 64-bit BAR2
// and BAR4; a capability list at 98h.
const AdapterModel VirtioVga = {
    .device = "virtio-vga",
    .onPci = true,
    .header = {{0x10501AF4, 0x00100103, 0x03000001, 0, 0xFE000008, 0, 0xFE80000C, 0, 0xFEBF0000, 0,
                0, 0x11001AF4, 0xFEBE0000, 0x00000098, 0, 0x0000010A},
               {0xFF800008, 0, 0xFFFFC00C, 0xFFFFFFFF, 0xFFFFF000, 0, 0xFFFF0000}},
    .videoMemoryBytes = 8 * MiB,
    .dispiPorts = true,
};

// -device isa-vga: no PCI function; 8 MB at the display interface's
// fixed address. A ROM without PCI data may also be ramfb's, which looks
// for the firmware configuration file instead and leaves the VGA alone:
// the ISA machine has both, as neither ROM touches the other's device.
const AdapterModel IsaVga = {
    .device = "isa-vga",
    .frameBufferAddress = 0xE0000000,
    .videoMemoryBytes = 8 * MiB,
    .dispiPorts = true,
    .firmwareConfig = true,
};

// -device cirrus-vga: a CL-GD5446 with 4 MB, its 32 MB BAR0 the linear
// frame buffer, BAR1 its memory-mapped registers; no display interface.
const AdapterModel CirrusVga = {
    .device = "cirrus-vga",
    .onPci = true,
    .header = {{0x00B81013, 0x00000103, 0x03000000, 0, 0xFC000008, 0xFEBF0000, 0, 0, 0, 0, 0,
                0x11001AF4, 0xFEBE0000, 0, 0, 0},
               {0xFE000008, 0xFFFFF000, 0, 0, 0, 0, 0xFFFF0000}},
    .videoMemoryBytes = 4 * MiB,
    .cirrus = true,
};

// -device ati-vga,model=rv100: a Radeon RV100 with 16 MB at BAR0, its
// registers behind BAR1's 256 ports and at BAR2; the display interface
// answers too, as QEMU's VGA core has it.
const AdapterModel AtiVga = {
    .device = "ati-vga",
    .onPci = true,
    .header = {{0x51591002, 0x00000103, 0x03000000, 0, 0xFD000008, 0x0000C001, 0xFEBF0000, 0, 0, 0,
                0, 0x11001AF4, 0xFEBE0000, 0, 0, 0x0000010A},
               {0xFF000008, 0xFFFFFF01, 0xFFFFC000, 0, 0, 0, 0xFFFF0000}},
    .videoMemoryBytes = 16 * MiB,
    .dispiPorts = true,
    .ati = true,
};

// -device ati-vga as QEMU makes it by default: a Rage 128 Pro (1002:5046),
// the same registers behind the same BARs. QEMU writes that identity into
// the PCI data of the rv100 ROM it loads, so a capture of the ROM on it
// names 5046.
const AdapterModel AtiRage128Pro = [] {
  AdapterModel model = AtiVga;
  model.header.dwords[0] = 0x50461002;
  return model;
}();

struct Refused {
  uint16_t vendor;
  uint16_t device;
  const char* what;
};

// The devices Debian builds ROMs for that the ROM machine does not
// emulate, and what each ROM needs.
const Refused RefusedDevices[] = {
    {0x121A, 0x0003,
     "a 3dfx Banshee (PCI 121A:0003), which QEMU does not have and the ROM machine does not "
     "emulate"},
};

const std::array<uint8_t, 256> Edid = {
    0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x49, 0x14, 0x34, 0x12, 0x00, 0x00, 0x00, 0x00,
    0x2A, 0x18, 0x01, 0x04, 0xA5, 0x20, 0x14, 0x78, 0x06, 0xEE, 0x91, 0xA3, 0x54, 0x4C, 0x99, 0x26,
    0x0F, 0x50, 0x54, 0x21, 0x08, 0x00, 0xE1, 0xC0, 0xD1, 0xC0, 0xD1, 0x00, 0xA9, 0x40, 0xB3, 0x00,
    0x95, 0x00, 0x81, 0x80, 0x81, 0x40, 0xEA, 0x29, 0x00, 0xC0, 0x51, 0x20, 0x1C, 0x30, 0x40, 0x26,
    0x44, 0x40, 0x45, 0xCB, 0x10, 0x00, 0x00, 0x18, 0x00, 0x00, 0x00, 0xF7, 0x00, 0x0A, 0x00, 0x40,
    0x82, 0x00, 0x28, 0x20, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFD, 0x00, 0x32,
    0x7D, 0x1E, 0xA0, 0xFF, 0x01, 0x0A, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x00, 0x00, 0x00, 0xFC,
    0x00, 0x51, 0x45, 0x4D, 0x55, 0x20, 0x4D, 0x6F, 0x6E, 0x69, 0x74, 0x6F, 0x72, 0x0A, 0x01, 0x3A,
    0x02, 0x03, 0x0B, 0x00, 0x46, 0x7D, 0x65, 0x60, 0x59, 0x1F, 0x61, 0x00, 0x00, 0x00, 0x10, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x10, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x2F};

uint16_t WordAt(const std::vector<uint8_t>& image, std::size_t at) {
  return static_cast<uint16_t>(image[at] | image[at + 1] << 8);
}

std::string DeviceText(uint16_t vendor, uint16_t device) {
  return HexText(vendor, 4) + ":" + HexText(device, 4);
}

// SeaBIOS's placement of memory BARs on QEMU's PC: the plain memory
// region ends at FEC00000h and the prefetchable one below it; in each, the
// BARs go largest first (the lower number first among equals) from the end
// minus their sum, rounded down to the largest. The ROM BAR is plain
// memory, sized to the power of two that holds the ROM, left disabled.
void PlaceMemoryBars(PciHeader& header, std::size_t romBytes) {
  constexpr unsigned RomBar = 6;
  uint32_t romSize = 2048;
  while (romSize < romBytes) romSize *= 2;
  header.sizeMasks[RomBar] = ~(romSize - 1);
  struct Entry {
    unsigned bar;
    uint32_t size;
  };
  uint32_t end = 0xFEC00000;
  for (bool prefetchable : {false, true}) {
    std::vector<Entry> entries;
    for (unsigned bar = 0; bar <= RomBar; ++bar) {
      uint32_t mask = header.sizeMasks[bar];
      if (mask == 0 || (bar < RomBar && (mask & 0x1) != 0)) continue;
      if (bar > 0 && (header.sizeMasks[bar - 1] & 0x7) == 0x4)
        continue;  // a 64-bit BAR's upper half
      bool isPrefetchable = bar < RomBar && (mask & 0x8) != 0;
      if (isPrefetchable != prefetchable) continue;
      entries.push_back({bar, ~(mask & ~0xFu) + 1});
    }
    if (entries.empty()) continue;
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.size > b.size; });
    uint32_t sum = 0;
    for (const Entry& entry : entries) sum += entry.size;
    uint32_t address = (end - sum) & ~(entries.front().size - 1);
    end = address;
    for (const Entry& entry : entries) {
      unsigned dword = entry.bar == RomBar ? 0x30 / 4 : 0x10 / 4 + entry.bar;
      header.dwords[dword] =
          address | (entry.bar == RomBar ? 0 : header.sizeMasks[entry.bar] & 0xF);
      address += entry.size;
    }
  }
}

}  // namespace

AdapterChoice ChooseAdapter(const std::vector<uint8_t>& image) {
  // The PCI data structure: its offset at 18h, "PCIR", vendor, device.
  constexpr std::size_t PointerAt = 0x18;
  AdapterChoice choice;
  std::size_t at = image.size() >= PointerAt + 2 ? WordAt(image, PointerAt) : 0;
  bool hasPciData = at != 0 && at + 8 <= image.size() && image[at] == 'P' && image[at + 1] == 'C' &&
                    image[at + 2] == 'I' && image[at + 3] == 'R';
  if (!hasPciData) {
    choice.model = &IsaVga;
    return choice;
  }
  uint16_t vendor = WordAt(image, at + 4);
  uint16_t device = WordAt(image, at + 6);
  for (const AdapterModel* model :
       {&StandardVga, &VmwareSvga, &QxlVga, &VirtioVga, &CirrusVga, &AtiVga, &AtiRage128Pro}) {
    if ((model->header.dwords[0] & 0xFFFF) == vendor && model->header.dwords[0] >> 16 == device) {
      choice.model = model;
      choice.header = model->header;
      PlaceMemoryBars(choice.header, image.size());
      return choice;
    }
  }
  for (const Refused& refused : RefusedDevices) {
    if (refused.vendor == vendor && refused.device == device) {
      choice.refusal = std::string("it is built for ") + refused.what;
      return choice;
    }
  }
  choice.refusal = "it is built for PCI device " + DeviceText(vendor, device) +
                   ", which is none of QEMU's display devices the ROM machine emulates";
  return choice;
}

const PciHeader& HostBridgeHeader() {
  return HostBridge;
}

const PciHeader& IsaBridgeHeader() {
  return IsaBridge;
}

const std::array<uint8_t, 256>& DisplayEdid() {
  return Edid;
}

}  // namespace pcsim
