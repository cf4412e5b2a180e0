// The simulated PC's PCSIM_* settings, checked before any machine starts:
// a misspelt name or a value no setting takes stops the run with one line
// instead of being ignored.
#pragma once

#include <string>

namespace pcsim {

// "" when every PCSIM_* variable of the environment is one the simulated
// PC reads, holding a value it takes; else the line for the user. The
// machine (PCSIM_MACHINE) and the resident program (PCSIM_TSR) are
// checked as they start.
std::string SettingsFault();

// PCSIM_TRACE=1; "0", empty or unset is no trace.
bool TraceAsked();

}  // namespace pcsim
