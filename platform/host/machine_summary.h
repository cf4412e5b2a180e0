// Machine profiles described for a person: the table of `pcsim list` and
// the summary of `pcsim check`.
#pragma once

#include <string>
#include <vector>

#include "platform/host/profile/machine_profile.h"

namespace pcsim {

// A profile's line of the table, column by column.
struct MachineRow {
  std::string name;
  std::string vbe;     // "2.0", or "-" without a VESA BIOS
  std::string oem;     // the OEM string quoted and escaped, "at SSSS:OOOO", or "-"
  std::string modes;   // the modes of the mode list, "?" for one not given, or "-"
  std::string video7;  // "1024K VRAM, 6 modes", or "-"
};

MachineRow MachineRowOf(const std::string& name, const MachineProfile& profile);

// The rows under a heading, in columns as wide as their widest entry.
std::string MachineTable(const std::vector<MachineRow>& rows);

// What the profile gives, one fact a line: the VESA BIOS, its memory, its
// mode list and modes, where its texts lie, the Video7 extension, the
// keyboard buffer; and notes on modes that the list and the mode
// information do not share.
std::string MachineSummary(const MachineProfile& profile);

}  // namespace pcsim
