// What SCRHUNT finds on a machine for every ZARDEX number: the rows of the
// table in docs/machines.md, for the built-in machines there and for any
// machine `pcsim finds` is given. Each cell is a run of the real program.
#pragma once

#include <string>

namespace pcsim {

// The table's heading and rule lines.
std::string FindingsHeading();
// One row: `shown` in the first cell, then what `scrhunt` (the program's
// path) reports on `machine` (a PCSIM_MACHINE value) for each column.
// Throws std::runtime_error when the program cannot be run.
std::string FindingsRow(const std::string& scrhunt, const std::string& machine,
                        const std::string& shown);

}  // namespace pcsim
