// How a run of the simulated PC ends (base/program_stop.h): as a process
// (the host programs) or, inside the unit tests, back in RunToEnd
// (pcsim.h).
#pragma once

namespace pcsim {

// Set by the host programs' start-up; until then every end returns to
// RunToEnd. From then on an end (ExitProgram, a stop of the machine) ends
// the process: the console is flushed and the terminal restored, a stop's
// "pcsim: " and message go to standard error, then the exit report, then
// the process exits with the end's code.
void SetRunningAsProcess();
bool RunningAsProcess();

}  // namespace pcsim
