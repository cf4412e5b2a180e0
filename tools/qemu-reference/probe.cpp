// What a program on QEMU's PC learns from its video BIOS, written to a
// debug port as plain lines: the VBE controller block with its texts and
// mode list, and the first bytes of every listed mode's information block.
// It runs straight from the boot sector, with no DOS, so that a QEMU run
// of a few seconds gives the reference the ROM machine is held to.
#include <stdint.h>

#include "common/bios_functions.h"    // vbe_function
#include "common/vbe_blocks.h"        // controller_block, mode_info, EndOfModeList
#include "platform/dos/far_memory.h"  // ReadFarByte, ReadFarWord, WriteFarByte
#include "platform/dos/port_io.h"     // InWord, OutWord, InDword, OutDword, OutByte

namespace {

constexpr uint16_t ProbePort = 0x404;
// The caller's blocks, in the first 64K (DS = 0) below the probe.
constexpr uint16_t ControllerSegment = 0x0100;
constexpr uint16_t ModeSegment = 0x0140;
constexpr unsigned ModeBytesShown = 0x42;  // the fields VBE 3.0 defines
constexpr unsigned LongestList = 256;
constexpr unsigned LongestText = 255;

void Put(char c) {
  OutByte(ProbePort, static_cast<uint8_t>(c));
}

void Text(const char* text) {
  while (*text != '\0') Put(*text++);
}

void Hex(uint32_t value, unsigned digits) {
  while (digits-- > 0) Put("0123456789ABCDEF"[(value >> (4 * digits)) & 0xF]);
}

// INT 10h with AX, BX, CX and ES:DI, DX = 0; returns AX.
uint16_t VideoBios(uint16_t ax, uint16_t bx, uint16_t cx, uint16_t es, uint16_t di) {
  asm volatile(
      "movw %4, %%es\n\t"
      "pushl %%ebp\n\t"
      "xorl %%edx, %%edx\n\t"  // DX = 0: the first EDID block for 4F15h
      "int $0x10\n\t"
      "popl %%ebp\n\t"
      "pushw %%ds\n\t"  // the compiled code expects ES = DS
      "popw %%es"
      : "+a"(ax), "+b"(bx), "+c"(cx), "+D"(di)
      : "m"(es)
      : "edx", "esi", "memory", "cc");
  return ax;
}

// A text the BIOS points to: printable bytes as they are, others as \xNN.
void FarText(uint16_t pointerAt) {
  uint16_t offset = ReadFarWord(ControllerSegment, pointerAt);
  uint16_t segment = ReadFarWord(ControllerSegment, static_cast<uint16_t>(pointerAt + 2));
  Hex(segment, 4);
  Put(':');
  Hex(offset, 4);
  Put(' ');
  for (unsigned i = 0; i < LongestText; ++i) {
    uint8_t c = ReadFarByte(segment, static_cast<uint16_t>(offset + i));
    if (c == 0) break;
    if (c >= 0x20 && c < 0x7F && c != '\\') {
      Put(static_cast<char>(c));
    } else {
      Text("\\x");
      Hex(c, 2);
    }
  }
  Put('\n');
}

void Field(const char* name, uint32_t value, unsigned digits) {
  Text(name);
  Put(' ');
  Hex(value, digits);
  Put('\n');
}

uint32_t PciRead(unsigned device, unsigned function, unsigned offset) {
  OutDword(0xCF8, 0x80000000u | device << 11 | function << 8 | offset);
  return InDword(0xCFC);
}

void PciWrite(unsigned device, unsigned function, unsigned offset, uint32_t value) {
  OutDword(0xCF8, 0x80000000u | device << 11 | function << 8 | offset);
  OutDword(0xCFC, value);
}

// The configuration header of every function on bus 0's first slots, as
// the ROM finds it after the system BIOS's set-up, and what each base
// address register reads back when sized (all ones written, then put back).
void ShowPciBus() {
  for (unsigned device = 0; device < 4; ++device) {
    for (unsigned function = 0; function < 8; ++function) {
      if ((PciRead(device, function, 0) & 0xFFFF) == 0xFFFF) continue;
      Text("pci ");
      Hex(device, 2);
      Put('.');
      Hex(function, 1);
      for (unsigned offset = 0; offset < 0x40; offset += 4) {
        Put(' ');
        Hex(PciRead(device, function, offset), 8);
      }
      Put('\n');
      Text("pci_sizes ");
      Hex(device, 2);
      Put('.');
      Hex(function, 1);
      for (unsigned offset = 0x10; offset <= 0x30; offset += 4) {
        if (offset == 0x28 || offset == 0x2C) continue;
        uint32_t kept = PciRead(device, function, offset);
        PciWrite(device, function, offset, offset == 0x30 ? 0xFFFFF800 : 0xFFFFFFFF);
        Put(' ');
        Hex(PciRead(device, function, offset), 8);
        PciWrite(device, function, offset, kept);
      }
      Put('\n');
    }
  }
}

// The display interface's ports, where it answers: the version, the video
// memory and the maxima its capabilities bit shows.
void ShowDispi() {
  OutWord(0x1CE, 0);
  uint16_t id = InWord(0x1CF);
  if ((id & 0xFFF0) != 0xB0C0) {
    Text("dispi none\n");
    return;
  }
  Field("dispi_id", id, 4);
  OutWord(0x1CE, 0x0A);
  Field("dispi_memory_64k", InWord(0x1CF), 4);
  OutWord(0x1CE, 4);
  uint16_t enable = InWord(0x1CF);
  OutWord(0x1CF, static_cast<uint16_t>(enable | 0x02));
  Text("dispi_maxima");
  for (uint16_t index = 1; index <= 3; ++index) {
    OutWord(0x1CE, index);
    Put(' ');
    Hex(InWord(0x1CF), 4);
  }
  Put('\n');
  OutWord(0x1CE, 4);
  OutWord(0x1CF, enable);
}

// INT 15h AH = 87h: `words` words from `source` (any address) to low memory.
bool MoveBlock(uint32_t source, uint32_t destination, uint16_t words) {
  constexpr uint16_t TableSegment = 0x0180;
  for (uint16_t i = 0; i < 0x30; ++i) WriteFarByte(TableSegment, i, 0);
  auto descriptor = [](uint16_t at, uint32_t base) {
    WriteFarByte(TableSegment, at, 0xFF);
    WriteFarByte(TableSegment, static_cast<uint16_t>(at + 1), 0xFF);
    WriteFarByte(TableSegment, static_cast<uint16_t>(at + 2), static_cast<uint8_t>(base));
    WriteFarByte(TableSegment, static_cast<uint16_t>(at + 3), static_cast<uint8_t>(base >> 8));
    WriteFarByte(TableSegment, static_cast<uint16_t>(at + 4), static_cast<uint8_t>(base >> 16));
    WriteFarByte(TableSegment, static_cast<uint16_t>(at + 5), 0x93);
    WriteFarByte(TableSegment, static_cast<uint16_t>(at + 7), static_cast<uint8_t>(base >> 24));
  };
  descriptor(0x10, source);
  descriptor(0x18, destination);
  uint16_t ax = 0x8700;
  asm volatile(
      "pushw %%es\n\t"
      "pushw %w2\n\t"
      "popw %%es\n\t"
      "int $0x15\n\t"
      "popw %%es"
      : "+a"(ax)
      : "c"(words), "r"(TableSegment), "S"(0)
      : "memory", "cc");
  return (ax >> 8) == 0;
}

// The EDID block a display device keeps at the start of its second
// memory BAR (QEMU's standard VGA and bochs-display).
void ShowEdid() {
  uint32_t bar = PciRead(2, 0, 0x18);
  if ((PciRead(2, 0, 0) & 0xFFFF) == 0xFFFF || (bar & 1) != 0 || (bar & ~0xFu) == 0) return;
  constexpr uint16_t EdidSegment = 0x01C0;
  for (uint16_t i = 0; i < 256; ++i) WriteFarByte(EdidSegment, i, 0);
  if (!MoveBlock(bar & ~0xFu, EdidSegment * 16u, 128)) return;
  if (ReadFarByte(EdidSegment, 0) != 0 || ReadFarByte(EdidSegment, 1) != 0xFF) return;
  Text("edid");
  for (uint16_t i = 0; i < 256; ++i) {
    if (i % 32 == 0) Put('\n');
    Hex(ReadFarByte(EdidSegment, i), 2);
  }
  Put('\n');
}

}  // namespace

extern "C" void ProbeVideoBios() {
  ShowPciBus();
  ShowDispi();
  ShowEdid();
  for (uint16_t i = 0; i < controller_block::Bytes; ++i) WriteFarByte(ControllerSegment, i, 0);
  for (uint16_t i = 0; i < controller_block::SignatureLength; ++i) {
    WriteFarByte(ControllerSegment, controller_block::Signature + i,
                 static_cast<uint8_t>("VBE2"[i]));
  }
  Field("controller_status",
        VideoBios(vbe_function::ReturnControllerInformation, 0, 0, ControllerSegment, 0), 4);
  Text("signature ");
  for (uint16_t i = 0; i < controller_block::SignatureLength; ++i) {
    Put(static_cast<char>(ReadFarByte(ControllerSegment, controller_block::Signature + i)));
  }
  Put('\n');
  if (ReadFarWord(ControllerSegment, controller_block::Signature) != ('V' | 'E' << 8) ||
      ReadFarWord(ControllerSegment, controller_block::Signature + 2) != ('S' | 'A' << 8)) {
    Text("end\n");
    return;
  }
  Field("version", ReadFarWord(ControllerSegment, controller_block::VersionMinor), 4);
  uint16_t capabilities = controller_block::Capabilities;
  Field("capabilities",
        ReadFarWord(ControllerSegment, capabilities) |
            static_cast<uint32_t>(ReadFarWord(ControllerSegment, capabilities + 2)) << 16,
        8);
  Field("total_memory_64k", ReadFarWord(ControllerSegment, controller_block::TotalMemory), 4);
  Field("oem_software", ReadFarWord(ControllerSegment, controller_block::OemSoftwareMinor), 4);
  Text("oem ");
  FarText(controller_block::OemStringPointer);
  Text("vendor ");
  FarText(controller_block::VendorPointer);
  Text("product ");
  FarText(controller_block::ProductPointer);
  Text("revision ");
  FarText(controller_block::RevisionPointer);

  // The list is read whole before any 4F01h: a BIOS may keep it in the
  // caller's block, and a mode's answer is written elsewhere.
  uint16_t listOffset = ReadFarWord(ControllerSegment, controller_block::ModeListPointer);
  uint16_t listSegment = ReadFarWord(ControllerSegment, controller_block::ModeListPointer + 2);
  Text("mode_list ");
  if (listSegment == ControllerSegment) {
    Text("block+");
  } else {
    Hex(listSegment, 4);
    Put(':');
  }
  Hex(listOffset, 4);
  Put('\n');
  uint16_t modes[LongestList];
  unsigned count = 0;
  while (count < LongestList) {
    uint16_t mode = ReadFarWord(listSegment, static_cast<uint16_t>(listOffset + 2 * count));
    if (mode == EndOfModeList) break;
    modes[count++] = mode;
  }
  Text("modes");
  for (unsigned i = 0; i < count; ++i) {
    Put(i % 16 == 0 ? '\n' : ' ');
    Hex(modes[i], 4);
  }
  Put('\n');
  for (unsigned i = 0; i < count; ++i) {
    for (uint16_t b = 0; b < mode_info::Bytes; ++b) WriteFarByte(ModeSegment, b, 0);
    uint16_t status = VideoBios(vbe_function::ReturnModeInformation, 0, modes[i], ModeSegment, 0);
    Text("mode ");
    Hex(modes[i], 4);
    Put(' ');
    Hex(status, 4);
    Put(' ');
    for (uint16_t b = 0; b < ModeBytesShown; ++b) Hex(ReadFarByte(ModeSegment, b), 2);
    Put('\n');
  }
  // The EDID the ROM reads from the display (4F15h BL = 01h, block 0).
  for (uint16_t b = 0; b < 128; ++b) WriteFarByte(ModeSegment, b, 0);
  uint16_t ddc =
      VideoBios(vbe_function::DisplayDataChannel, vbe_function::ReadEdid, 0, ModeSegment, 0);
  Text("vbe_edid ");
  Hex(ddc, 4);
  Put(' ');
  for (uint16_t b = 0; b < 128; ++b) Hex(ReadFarByte(ModeSegment, b), 2);
  Put('\n');
  Text("end\n");
}
