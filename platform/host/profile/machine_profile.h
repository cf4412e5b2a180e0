// A machine profile as the simulated PC uses it: every default applied and
// every text already turned into the bytes the BIOS lays out.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/registers.h"   // FarAddress
#include "common/vbe_blocks.h"  // mode_info::Bytes

namespace pcsim {

// The VBE items that the controller block points to, in the order they are
// laid out back to back.
enum class VbeItem { OemString, Vendor, Product, Revision, ModeList };
constexpr std::size_t VbeItemCount = 5;

struct VbeLayoutItem {
  bool given = false;              // the profile gives the item (or its _hex form)
  std::vector<uint8_t> bytes;      // as written: zero byte or FFFFh included
  std::optional<FarAddress> home;  // a fixed address of its own (a pointer override)
};

enum class VbePlacement { Rom, Buffer };

// What the pixel write (INT 10h AH = 0Ch) does with AL in a mode of more
// than 8 bits a pixel: `Palette` takes AL's low four bits as one of the 16
// colours of the standard palette and writes that colour in the mode's
// format (real video BIOSes do so, SeaBIOS's among them); `Raw` writes AL as
// the pixel's value; `None` writes nothing (the LGPL VGABios knows no VBE
// mode in its pixel write).
enum class DirectColourPixel { Palette, Raw, None };

// Where the pixel write puts a pixel of a mode of 8 bits a pixel or fewer
// that was set by its VBE number (100h and up): `Frame` at its column and
// row; `Window` at the byte (row x bytes per line + column) of the 64 KB
// window at A0000h, cut to 16 bits, as a BIOS that switches no bank writes
// it (SeaBIOS's 8-bit modes); `None` nowhere.
enum class IndexedPixel { Frame, Window, None };

constexpr std::size_t ModeInfoBlockSize = mode_info::Bytes;
using ModeInfoBlock = std::array<uint8_t, ModeInfoBlockSize>;

// The word at offset `at` of a mode's block (mode_info::...).
inline uint16_t BlockWord(const ModeInfoBlock& block, std::size_t at) {
  return WordOf(block[at + 1], block[at]);
}

struct VbeProfile {
  std::array<uint8_t, 4> signature = {'V', 'E', 'S', 'A'};
  uint8_t versionMajor = 2;
  uint8_t versionMinor = 0;
  uint32_t capabilities = 0;
  uint16_t totalMemory64k = 16;
  uint8_t oemSoftwareMajor = 0;
  uint8_t oemSoftwareMinor = 0;
  std::array<VbeLayoutItem, VbeItemCount> items;
  VbePlacement placement = VbePlacement::Rom;
  FarAddress romAddress = {0xC000, 0x8000};
  // Where 4F00h writes the mode list inside the caller's buffer, on every
  // call; the list is then no part of the placement's layout.
  std::optional<uint16_t> modeListBufferOffset;
  std::optional<uint16_t> controllerBlockBytes;
  std::map<uint16_t, ModeInfoBlock> modes;
  DirectColourPixel directColourPixel = DirectColourPixel::Palette;
  IndexedPixel packedPixel = IndexedPixel::Frame;  // 8 bits a pixel
  IndexedPixel planarPixel = IndexedPixel::Frame;  // fewer
  // The character a pixel write puts, with AL as its attribute, in the cell
  // at column CX, row DX of a text mode of `modes`; none: nothing happens.
  std::optional<uint8_t> textModePixelCharacter;

  const VbeLayoutItem& Item(VbeItem item) const { return items[static_cast<std::size_t>(item)]; }
  // The item lies in the placement's layout: neither a home of its own nor
  // the list written into the caller's buffer.
  bool InLayout(std::size_t item) const {
    if (items[item].home) return false;
    return item != static_cast<std::size_t>(VbeItem::ModeList) || !modeListBufferOffset;
  }
};

struct Video7Mode {
  uint16_t width = 0;
  uint16_t height = 0;
};

struct Video7Profile {
  uint8_t memoryConfig = 0x84;
  uint8_t currentMode = 0x03;
  std::map<uint8_t, Video7Mode> modes;
};

// The video option ROM a capture holds, as the PC left it, and where the
// PC's INT 10h and INT 6Dh pointed then: a ROM that has run once may not
// hook INT 10h again when its initialisation runs a second time.
struct CapturedRom {
  std::vector<uint8_t> image;
  std::optional<FarAddress> int10Vector;
  std::optional<FarAddress> int6dVector;
};

struct MachineProfile {
  std::optional<VbeProfile> vbe;
  std::optional<Video7Profile> video7;
  uint8_t keyboardSlots = 15;
  // What the ROM machine runs when asked to run this profile's ROM.
  std::optional<CapturedRom> videoRom;
};

// Reads a profile from its JSON text. A fault throws std::runtime_error
// whose message names the field and the fault ("vbe.modes.0x105.bpp: 300 is
// out of range (0-255)").
MachineProfile ReadMachineProfile(const std::string& json);
// The same for the file at `path`; a fault names the file as
// ProfileSourceFault does.
MachineProfile ReadMachineProfileFile(const std::string& path);

// "machine profile SOURCE: FAULT", the source escaped.
std::runtime_error ProfileSourceFault(const std::string& source, const std::string& fault);

}  // namespace pcsim
