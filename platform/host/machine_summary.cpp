/*
 * Turns a machine profile into plain text, either as one row of a table of machines or as a
 * summary of many lines. Both forms draw on the same small formatters, so a version, an OEM text
 * or a Video7 size reads alike in each. The VBE mode list is first decoded from its raw bytes, and
 * its entries are then counted, printed and compared with the mode information. Nothing is kept
 * between calls: each result depends on the arguments alone, and a missing part of the profile
 * shows as "-" or "none".
 */
#include "platform/host/machine_summary.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <set>

#include "common/bios_functions.h"  // video7_function::VramBit
#include "common/option_rom.h"
#include "common/vbe_blocks.h"  // mode_info, mode_attribute, EndOfModeList
#include "platform/host/base/hex_text.h"

namespace pcsim {
namespace {

// Of the Video7 memory byte: bits 0-6 the memory in 256K blocks.
constexpr uint8_t BlockBits = 0x7F;
// Counts bytes of the OEM text, not columns: a byte shown as \xNN takes four columns but counts
// once.
constexpr std::size_t LongestShownOem = 40;
// With three-digit numbers a full line takes 3 + 12 * 5 = 63 columns, which fits a terminal of 80.
constexpr std::size_t ModesALine = 12;

// Bytes quoted: printable ASCII as it stands, every other byte as \xNN,
// so no byte of a profile reaches the terminal raw; cut after `longest`
// characters with "...".
std::string QuotedBytes(const std::vector<uint8_t>& bytes, std::size_t longest) {
  std::string shown = "\"";
  std::size_t count = 0;
  for (uint8_t byte : bytes) {
    // Tested before a byte is added, so a text of exactly `longest` bytes is shown whole and only
    // a further byte brings the dots.
    if (count == longest) {
      shown += "...";
      break;
    }
    // The backslash is doubled so that a text holding the characters \x41 can be told from the
    // single byte 41h, and an escaped quote can't be taken for the closing one.
    if (byte == '"' || byte == '\\') {
      shown += '\\';
      shown += static_cast<char>(byte);
    } else if (byte >= 0x20 && byte < 0x7F) {
      shown += static_cast<char>(byte);
    } else {
      shown += "\\x" + HexText(byte, 2);
    }
    ++count;
  }
  return shown + "\"";
}

// A BIOS text: its bytes up to its zero byte.
std::string QuotedBiosText(const std::vector<uint8_t>& bytes, std::size_t longest) {
  // Without a zero byte the search stops at the end, and the whole item is quoted.
  return QuotedBytes({bytes.begin(), std::find(bytes.begin(), bytes.end(), 0)}, longest);
}

// An item the profile points to without giving it: the pointer names
// whatever memory holds there.
bool OnlyPointedTo(const VbeLayoutItem& item) {
  // An item with neither bytes nor a home is not caught here; the callers then treat it as an
  // empty text or list.
  return !item.given && item.home.has_value();
}

std::string AddressText(FarAddress address) {
  return HexText(address.segment, 4) + ":" + HexText(address.offset, 4);
}

std::string OemText(const VbeProfile& vbe) {
  const VbeLayoutItem& oem = vbe.Item(VbeItem::OemString);
  if (OnlyPointedTo(oem)) return "at " + AddressText(*oem.home);
  return QuotedBiosText(oem.bytes, LongestShownOem);
}

struct ModeList {
  std::vector<uint16_t> modes;  // the entries before FFFFh
  bool ended = false;           // an FFFFh ends them
};

ModeList ModeListOf(const VbeProfile& vbe) {
  const std::vector<uint8_t>& bytes = vbe.Item(VbeItem::ModeList).bytes;
  ModeList list;
  // Entries are two bytes each, low byte first: 12h 01h is mode 0112h. An odd byte left at the end
  // is ignored, and an empty item gives no modes with `ended` still false.
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    uint16_t mode = static_cast<uint16_t>(bytes[i] | bytes[i + 1] << 8);
    if (mode == EndOfModeList) {
      list.ended = true;
      break;
    }
    list.modes.push_back(mode);
  }
  return list;
}

std::string ModeText(uint16_t mode) {
  return HexText(mode, 3) + "h";
}

std::string Count(std::size_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string VersionText(const VbeProfile& vbe) {
  return std::to_string(vbe.versionMajor) + "." + std::to_string(vbe.versionMinor);
}

std::string Video7Text(const Video7Profile& video7) {
  // The kind bit is masked off before the multiplication: a block count of 4 gives 1024K, whether
  // the memory is VRAM or DRAM.
  unsigned kilobytes = (video7.memoryConfig & BlockBits) * 256u;
  return std::to_string(kilobytes) + "K " +
         ((video7.memoryConfig & video7_function::VramBit) ? "VRAM" : "DRAM") + ", " +
         Count(video7.modes.size(), "mode", "modes");
}

std::string Padded(const std::string& text, std::size_t width) {
  // The lengths are unsigned, so without the minimum a text longer than `width` would wrap round
  // to a huge count of blanks. Such a text is returned unpadded.
  return text + std::string(width - std::min(width, text.size()), ' ');
}

// "101h   640 x 480 graphics, 8 bits a pixel, attributes 001Fh (hardware, BIOS output)"
std::string ModeLine(uint16_t mode, const ModeInfoBlock& block) {
  uint16_t attributes = BlockWord(block, mode_info::Attributes);
  bool graphics = (attributes & mode_attribute::GraphicsMode) != 0;
  std::string line = "  " + Padded(ModeText(mode), 6) +
                     std::to_string(BlockWord(block, mode_info::XResolution)) + " x " +
                     std::to_string(BlockWord(block, mode_info::YResolution));
  line += graphics
              ? " graphics, " + std::to_string(block[mode_info::BitsPerPixel]) + " bits a pixel"
              : " text";
  line += ", attributes " + HexText(attributes, 4) + "h";
  std::vector<std::string> support;
  if (attributes & mode_attribute::SupportedInHardware) support.push_back("hardware");
  if (attributes & mode_attribute::BiosOutput) support.push_back("BIOS output");
  if (!support.empty()) {
    line += " (" + support[0];
    for (std::size_t i = 1; i < support.size(); ++i) line += ", " + support[i];
    line += ")";
  }
  return line + "\n";
}

std::string ModeListLines(const VbeProfile& vbe, const ModeList& list) {
  const VbeLayoutItem& item = vbe.Item(VbeItem::ModeList);
  if (OnlyPointedTo(item)) {
    return "mode list:        not given: the pointer names " + AddressText(*item.home) +
           ", whatever memory holds there\n";
  }
  // Counts entries as they stand in the list, so a mode listed twice counts twice.
  std::string lines = "mode list:        " + Count(list.modes.size(), "mode", "modes");
  for (std::size_t i = 0; i < list.modes.size(); ++i) {
    // Breaks the line before entries 0, 12, 24 and so on; an empty list therefore leaves just the
    // count on its line.
    lines += i % ModesALine == 0 ? "\n   " : "";
    lines += " " + ModeText(list.modes[i]);
  }
  lines += "\n";
  if (!list.ended) lines += "  (no FFFFh ends the list: it runs on into the memory after it)\n";
  return lines;
}

std::string PlacementLine(const VbeProfile& vbe) {
  std::string line = "texts and list:   ";
  if (vbe.placement == VbePlacement::Buffer) {
    line += "in the caller's buffer from offset 100h";
  } else {
    line += "in ROM from " + AddressText(vbe.romAddress);
  }
  if (vbe.modeListBufferOffset) {
    line += "; the mode list in the caller's buffer at offset " +
            HexText(*vbe.modeListBufferOffset, 2) + "h";
  }
  return line + "\n";
}

// What the pixel write draws, by the profile's keys: in the direct-colour
// modes, the 8-bit and the fewer-bit VBE modes, and the text modes.
std::string PixelWriteLine(const VbeProfile& vbe) {
  // The profile's enum values index these two arrays, so the words must stand in the order of the
  // enumerators, and a new enumerator needs its word here.
  const char* const direct[] = {"palette", "raw", "none"};
  const char* const indexed[] = {"frame", "window", "none"};
  std::string text = "nothing";
  if (vbe.textModePixelCharacter) text = QuotedBytes({*vbe.textModePixelCharacter}, 1);
  return std::string("pixel write:      direct colour ") +
         direct[static_cast<int>(vbe.directColourPixel)] + ", 8 bits " +
         indexed[static_cast<int>(vbe.packedPixel)] + ", fewer bits " +
         indexed[static_cast<int>(vbe.planarPixel)] + ", text modes " + text + "\n";
}

// Modes that only one of the list and the mode information has: the
// programs never ask about the one, and 4F01h does not answer for the other.
std::string ModeNotes(const VbeProfile& vbe, const ModeList& list) {
  std::string notes;
  // A list in memory the profile does not give cannot be compared.
  if (OnlyPointedTo(vbe.Item(VbeItem::ModeList))) return notes;
  // The set drops repeated entries and sorts the rest, so a mode listed twice gets one note and
  // the notes come in ascending order.
  std::set<uint16_t> listed(list.modes.begin(), list.modes.end());
  for (uint16_t mode : listed) {
    if (vbe.modes.count(mode) == 0) {
      notes += "note: " + ModeText(mode) +
               " is in the mode list without mode information: 4F01h does not answer for it\n";
    }
  }
  for (const auto& [mode, block] : vbe.modes) {
    if (listed.count(mode) == 0) {
      notes += "note: " + ModeText(mode) +
               " has mode information but is not in the mode list: the programs never ask "
               "about it\n";
    }
  }
  return notes;
}

std::string VbeLines(const VbeProfile& vbe) {
  ModeList list = ModeListOf(vbe);
  // The signature is not cut at a zero byte as the OEM string is; a zero in it shows as \x00.
  std::string lines = "VBE:              version " + VersionText(vbe) + ", signature " +
                      QuotedBytes({vbe.signature.begin(), vbe.signature.end()}, 4) +
                      ", OEM string " + OemText(vbe) + "\n";
  // Memory is held in 64K blocks: 16 blocks read "1024K (16 blocks of 64K)".
  lines += "video memory:     " + std::to_string(vbe.totalMemory64k * 64u) + "K (" +
           Count(vbe.totalMemory64k, "block", "blocks") + " of 64K)\n";
  lines += ModeListLines(vbe, list);
  lines += "mode information: " + Count(vbe.modes.size(), "mode", "modes") + "\n";
  for (const auto& [mode, block] : vbe.modes) lines += ModeLine(mode, block);
  return lines + PlacementLine(vbe) + PixelWriteLine(vbe);
}

// Shown only for a capture that holds one, so the line names what it is.
std::string VideoRomLine(const std::vector<uint8_t>& image) {
  uint32_t crc = option_rom::CrcStart;
  for (uint8_t byte : image) crc = option_rom::AddToCrc(crc, byte);
  // Only the remainder by 256 matters: a sum of 1000 leaves 232, shown as E8h. Should the unsigned
  // sum wrap, the remainder stays right, as 256 divides the range.
  unsigned sum = 0;
  for (uint8_t byte : image) sum += byte;
  return "video ROM:        " + Count(image.size(), "byte", "bytes") + ", CRC-32 " +
         HexText(option_rom::CrcEnd(crc), 8) + "h, " +
         (sum % 256 == 0 ? std::string("its checksum adds up")
                         : "its bytes sum to " + HexText(sum % 256, 2) + "h, not 00h") +
         "\n";
}

}  // namespace

MachineRow MachineRowOf(const std::string& name, const MachineProfile& profile) {
  MachineRow row{name, "-", "-", "-", "-"};
  if (profile.vbe) {
    row.vbe = VersionText(*profile.vbe);
    row.oem = OemText(*profile.vbe);
    // "?" marks a list that is only pointed to, where a count of 0 would wrongly claim an empty
    // one.
    row.modes = OnlyPointedTo(profile.vbe->Item(VbeItem::ModeList))
                    ? "?"
                    : std::to_string(ModeListOf(*profile.vbe).modes.size());
  }
  if (profile.video7) row.video7 = Video7Text(*profile.video7);
  return row;
}

std::string MachineTable(const std::vector<MachineRow>& rows) {
  // The headings are a row like the others, so they take part in the column widths.
  std::vector<MachineRow> lines = {{"MACHINE", "VBE", "OEM STRING", "MODES", "VIDEO7"}};
  lines.insert(lines.end(), rows.begin(), rows.end());
  // The last column, Video7, needs no width because nothing follows it. The widths must cover
  // every row before any is printed: the count column subtracts each length from `modes`, which
  // must not be the smaller.
  std::size_t name = 0, vbe = 0, oem = 0, modes = 0;
  for (const MachineRow& line : lines) {
    name = std::max(name, line.name.size());
    vbe = std::max(vbe, line.vbe.size());
    oem = std::max(oem, line.oem.size());
    modes = std::max(modes, line.modes.size());
  }
  std::string table;
  for (const MachineRow& line : lines) {
    // The mode counts right-aligned, as numbers are.
    table += Padded(line.name, name + 2) + Padded(line.vbe, vbe + 2) + Padded(line.oem, oem + 2) +
             std::string(modes - line.modes.size(), ' ') + line.modes + "  " + line.video7 + "\n";
  }
  return table;
}

std::string MachineSummary(const MachineProfile& profile) {
  std::string summary = profile.vbe ? VbeLines(*profile.vbe) : "VBE:              none\n";
  // Gathered here but appended last, so the notes follow the whole description instead of standing
  // amid the VBE lines.
  std::string notes = profile.vbe ? ModeNotes(*profile.vbe, ModeListOf(*profile.vbe)) : "";
  summary += "Video7:           ";
  if (profile.video7) {
    const Video7Profile& video7 = *profile.video7;
    summary +=
        Video7Text(video7) + ", in mode " + HexText(video7.currentMode, 2) + "h at the start\n";
    for (const auto& [mode, size] : video7.modes) {
      summary += "  " + HexText(mode, 2) + "h  " + std::to_string(size.width) + " x " +
                 std::to_string(size.height) + "\n";
    }
  } else {
    summary += "none\n";
  }
  summary += "keyboard buffer:  " + Count(profile.keyboardSlots, "keystroke", "keystrokes") + "\n";
  if (profile.videoRom) summary += VideoRomLine(profile.videoRom->image);
  return summary + notes;
}

}  // namespace pcsim
