// Writes docs/machines.md: a table of the built-in machines as users can
// read it, made from the built-in profiles themselves and from what the
// Linux SCRHUNT finds on each, so that it cannot drift from them (make
// check compares it with the checked-in page).
//
//   machines_table SCRHUNT > docs/machines.md
#include <iostream>
#include <string>
#include <vector>

#include "platform/host/profile/builtin_machines.h"
#include "platform/host/profile/machine_catalogue.h"
#include "platform/host/profile/machine_profile.h"
#include "platform/host/scrhunt_findings.h"

namespace {

// A bare '|' would end the table cell early and shift the columns after it, so "A|B" becomes
// "A\|B". Other Markdown characters pass unchanged.
std::string Cell(std::string text) {
  std::string escaped;
  for (char c : text) escaped += c == '|' ? std::string("\\|") : std::string(1, c);
  return escaped;
}

// Reads up to the first zero byte, or to the end if there is none. Each byte outside printable
// ASCII becomes one '?', so 41h 0Dh 42h 00h gives "A?B".
std::string Text(const std::vector<uint8_t>& bytes) {
  std::string text;
  for (uint8_t byte : bytes) {
    if (byte == 0) break;
    text += byte >= 0x20 && byte < 0x7F ? static_cast<char>(byte) : '?';
  }
  return text;
}

std::size_t ListedModes(const pcsim::VbeProfile& vbe) {
  const std::vector<uint8_t>& list = vbe.Item(pcsim::VbeItem::ModeList).bytes;
  std::size_t count = 0;
  // Entries are two bytes each. The bound at + 1 keeps the second byte inside the list, so an odd
  // last byte is ignored and an empty list counts 0.
  for (std::size_t at = 0; at + 1 < list.size(); at += 2) {
    // The end mark FFFFh is not counted. A list without one is counted to its end.
    if (list[at] == 0xFF && list[at + 1] == 0xFF) break;
    ++count;
  }
  return count;
}

// The low seven bits of memoryConfig count 256K blocks and the top bit tells VRAM from DRAM: 82h
// reads as "512K VRAM", 04h as "1024K DRAM".
std::string Video7(const pcsim::MachineProfile& profile) {
  if (!profile.video7) return "no";
  unsigned blocks = profile.video7->memoryConfig & 0x7F;
  bool vram = (profile.video7->memoryConfig & 0x80) != 0;
  return std::to_string(blocks * 256) + "K " + (vram ? "VRAM" : "DRAM") + ", " +
         std::to_string(profile.video7->modes.size()) + " modes";
}

}  // namespace

// The page goes to standard output, which the caller redirects into the file, so the usage text
// goes to standard error.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: machines_table SCRHUNT\n";
    return 2;
  }
  std::string scrhunt = argv[1];
  std::cout
      << "# The built-in machines\n\n"
         "Written by `tools/machines-table/` from the built-in profiles (`machines/`) and what "
         "the\n"
         "Linux SCRHUNT finds on each; `make check` fails when this page is not current (`make\n"
         "machines-table` writes it again). Pick a machine with `PCSIM_MACHINE=NAME`.\n\n"
         "| machine | VBE | OEM string | memory | modes | Video7 |\n"
         "|---|---|---|---|---|---|\n";
  // Both tables walk this one list, so their rows name the same machines in the same order.
  std::vector<std::string> names;
  for (std::size_t i = 0; i < pcsim::BuiltinMachineCount; ++i) {
    names.push_back(pcsim::BuiltinMachines[i].name);
  }
  for (const std::string& name : names) {
    pcsim::MachineProfile profile = pcsim::LoadBuiltinMachineProfile(name);
    std::cout << "| `" << name << "` | ";
    if (profile.vbe) {
      const pcsim::VbeProfile& vbe = *profile.vbe;
      // The conversion to unsigned makes the version print as digits; a byte-sized integer would
      // go out as a character. Memory is held in 64K units, so 16 prints as 1024K.
      std::cout << unsigned{vbe.versionMajor} << "." << unsigned{vbe.versionMinor} << " | "
                << Cell(Text(vbe.Item(pcsim::VbeItem::OemString).bytes)) << " | "
                << vbe.totalMemory64k * 64 << "K | " << ListedModes(vbe) << " | ";
    } else {
      // The empty cells stand for OEM string, memory and modes, so that the Video7 text still
      // lands in the sixth column.
      std::cout << "none | | | | ";
    }
    std::cout << Video7(profile) << " |\n";
  }

  std::cout
      << "\n## What SCRHUNT finds\n\n"
         "For each ZARDEX number, the VESA mode SCRHUNT reports; for the 256-colour numbers\n"
         "once with each answer to \"HARDWARE (1) OR BIOS (0)\" (H: 1, B: 0). \"by eye\": it\n"
         "asked the user to confirm candidates (UNIVBE), and the first one shown was accepted.\n"
         "\"256 colours\": the 256-colour mode it offers for a 16-colour number.\n\n";
  std::cout << pcsim::FindingsHeading();
  for (const std::string& name : names) {
    // The plain name selects the machine, and the copy in backticks is the label, matching the
    // first table.
    std::cout << pcsim::FindingsRow(scrhunt, name, "`" + name + "`");
  }
  return 0;
}
