// The display devices of QEMU's PC that Debian's VGA ROM builds are made
// for, as a ROM finds them after the system BIOS's set-up: the device's
// PCI configuration header (identity and base address registers), its
// video memory, and which of the display interface, the standard VGA
// ports, the registers behind the second memory BAR and the firmware
// configuration interface it has. Which device a ROM gets is read from
// the ROM itself: its PCI data structure names the vendor and device; a
// ROM without one is an ISA card's.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace pcsim {

// The first 64 bytes of a PCI function's configuration header, as dwords,
// and what each base address register reads back after all ones were
// written to it (0: no register there). The last mask is the ROM BAR's.
struct PciHeader {
  std::array<uint32_t, 16> dwords;
  std::array<uint32_t, 7> sizeMasks;
};

// One device a ROM may be built for. A row of the table in adapter.cpp
// names only what its device has: everything unnamed is absent or zero.
struct AdapterModel {
  const char* device = "";  // QEMU's name for it, for messages and the trace
  bool onPci = false;       // at 00:02.0, with `header`
  PciHeader header = {};
  unsigned frameBufferBar = 0;      // the BAR that maps video memory
  uint32_t frameBufferAddress = 0;  // where video memory lies without PCI
  uint32_t videoMemoryBytes = 0;
  bool dispiPorts = false;  // the display interface at ports 1CEh/1CFh
  bool bar2Registers =
      false;  // EDID at BAR2 + 0, VGA ports at + 400h, the display interface at + 500h
  bool firmwareConfig = false;  // QEMU's firmware configuration with the ramfb file
  bool cirrus = false;          // the CL-GD5446's extension registers and banked window
  bool ati = false;             // the Radeon's registers behind BAR1's ports
};

struct AdapterChoice {
  const AdapterModel* model = nullptr;  // null: refused
  std::string refusal;                  // then why, naming what the ROM needs
  // The model's header with its memory BARs and ROM BAR placed as
  // SeaBIOS places them for a ROM of this size.
  PciHeader header = {};
};

// The device `image` (a checked option ROM image) is built for.
AdapterChoice ChooseAdapter(const std::vector<uint8_t>& image);

// The two functions QEMU's PC has on PCI besides the display: the i440FX
// host bridge at 00:00.0 and the PIIX3 ISA bridge at 00:01.0.
const PciHeader& HostBridgeHeader();
const PciHeader& IsaBridgeHeader();

// The EDID block QEMU's standard VGA keeps at the start of BAR2.
const std::array<uint8_t, 256>& DisplayEdid();

}  // namespace pcsim
