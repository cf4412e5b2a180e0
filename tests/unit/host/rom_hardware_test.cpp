// The emulated hardware around each ROM, read the way the QEMU probe read
// QEMU's (tools/qemu-reference/probe.cpp) after the ROM's initialisation:
// the PCI functions' headers and BAR sizes, the display interface's ports,
// the EDID behind BAR2 and the EDID the ROM itself reads from the monitor
// (4F15h) must be what tests/rom_reference/ recorded (or QEMU answers now,
// when the installed ROM or QEMU is not the recorded one).
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>

#include "host_test_support.h"
#include "platform/host/hardware/rom_bus.h"
#include "support/rom_reference.h"

namespace pcsim {
namespace {

std::string Hex(uint32_t value, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*X", digits, value);
  return text;
}

uint32_t PciRead(unsigned device, unsigned offset) {
  WritePort(0xCF8, 4, 0x80000000u | device << 11 | offset);
  return ReadPort(0xCFC, 4);
}

void PciWrite(unsigned device, unsigned offset, uint32_t value) {
  WritePort(0xCF8, 4, 0x80000000u | device << 11 | offset);
  WritePort(0xCFC, 4, value);
}

uint16_t DispiRead(uint16_t index) {
  WritePort(0x1CE, 2, index);
  return static_cast<uint16_t>(ReadPort(0x1CF, 2));
}

struct Build {
  const char* name;
  // A ROM without PCI data gets the ISA VGA and the firmware configuration
  // together (ramfb's ROM is one): QEMU's ramfb machine has no VGA.
  bool isaVgaBeside = false;
  friend void PrintTo(const Build& build, std::ostream* os) { *os << build.name; }
};

class RomHardware : public testing::TestWithParam<Build> {};

TEST_P(RomHardware, IsWhatQemuShowsTheRom) {
  rom_reference::Recording qemu = rom_reference::ReadOrRecord(std::string(ZT_ROM_REFERENCE_DIR) +
                                                              "/" + GetParam().name + ".txt");
  ASSERT_TRUE(qemu.read) << qemu.note;
  StartRomMachine(qemu.rom);
  // The functions the ROM can see: the two bridges and the display.
  for (unsigned device : {0u, 1u, 2u}) {
    std::string name = "pci " + Hex(device, 2) + ".0";
    SCOPED_TRACE(name);
    if ((PciRead(device, 0) & 0xFFFF) == 0xFFFF) {
      EXPECT_EQ(qemu.fields.count(name), 0u);
      continue;
    }
    std::string header;
    for (unsigned offset = 0; offset < 0x40; offset += 4) {
      header += (offset == 0 ? "" : " ") + Hex(PciRead(device, offset), 8);
    }
    EXPECT_EQ(header, qemu.fields[name]);
    std::string sizes;
    for (unsigned offset = 0x10; offset <= 0x30; offset += 4) {
      if (offset == 0x28 || offset == 0x2C) continue;
      uint32_t kept = PciRead(device, offset);
      PciWrite(device, offset, offset == 0x30 ? 0xFFFFF800 : 0xFFFFFFFF);
      sizes += (sizes.empty() ? "" : " ") + Hex(PciRead(device, offset), 8);
      PciWrite(device, offset, kept);
      EXPECT_EQ(PciRead(device, offset), kept);
    }
    EXPECT_EQ(sizes, qemu.fields["pci_sizes " + Hex(device, 2) + ".0"]);
  }
  uint16_t id = DispiRead(0);
  if (GetParam().isaVgaBeside) {
    EXPECT_EQ(qemu.fields["dispi"], "none");
    EXPECT_EQ(DispiRead(0x0A), 0x80);
  } else if ((id & 0xFFF0) != 0xB0C0) {
    EXPECT_EQ(qemu.fields["dispi"], "none");
  } else {
    EXPECT_EQ(Hex(id, 4), qemu.fields["dispi_id"]);
    EXPECT_EQ(Hex(DispiRead(0x0A), 4), qemu.fields["dispi_memory_64k"]);
    uint16_t enable = DispiRead(4);
    WritePort(0x1CF, 2, enable | 0x02u);
    EXPECT_EQ(Hex(DispiRead(1), 4) + " " + Hex(DispiRead(2), 4) + " " + Hex(DispiRead(3), 4),
              qemu.fields["dispi_maxima"]);
    WritePort(0x1CE, 2, 4);
    WritePort(0x1CF, 2, enable);
  }
  std::string edid;
  uint32_t bar2 = PciRead(2, 0x18);
  if ((PciRead(2, 0) & 0xFFFF) != 0xFFFF && (bar2 & 1) == 0 && (bar2 & ~0xFu) != 0 &&
      ReadBusAccess(bar2 & ~0xFu, 2) == 0xFF00) {
    for (uint32_t i = 0; i < 256; ++i) edid += Hex(ReadBusAccess((bar2 & ~0xFu) + i, 1), 2);
  }
  EXPECT_EQ(edid, qemu.edid);
  // What the ROM read from the monitor, through BAR2 or the DDC lines.
  constexpr uint16_t Buffer = 0x2000;
  Fill(Linear(Buffer, 0), 128, 0);
  RegisterSet in;
  in.ax = 0x4F15;
  in.bx = 0x0001;
  in.es = Buffer;
  std::string answer = Hex(Raise(0x10, in).ax, 4) + " ";
  for (uint8_t byte : Bytes(Linear(Buffer, 0), 128)) answer += Hex(byte, 2);
  EXPECT_EQ(answer, qemu.fields["vbe_edid"]);
}

INSTANTIATE_TEST_SUITE_P(DebianBuilds, RomHardware,
                         testing::Values(Build{"seabios-stdvga"}, Build{"seabios-isavga"},
                                         Build{"seabios-vmware"}, Build{"seabios-qxl"},
                                         Build{"seabios-virtio"}, Build{"seabios-bochs-display"},
                                         Build{"seabios-ramfb", true}, Build{"seabios-cirrus"},
                                         Build{"seabios-ati"}, Build{"lgpl-vgabios"},
                                         Build{"lgpl-vmware"}, Build{"lgpl-qxl"},
                                         Build{"lgpl-cirrus"}),
                         [](const testing::TestParamInfo<Build>& info) {
                           std::string name = info.param.name;
                           for (char& c : name) c = c == '-' ? '_' : c;
                           return name;
                         });

}  // namespace
}  // namespace pcsim
