// How a run of the simulated PC ends: as a process (the host programs) or,
// inside the unit tests, by an exception the test can catch.
#pragma once

namespace pcsim {

// Set by the host programs' start-up; until then every end throws. From
// then on a stop of the simulated PC (StopProgram, base/program_stop.h)
// ends the process too: the console is flushed and the terminal restored,
// "pcsim: " and the message go to standard error, then the exit report,
// then the process exits with the stop's code.
void SetRunningAsProcess();
bool RunningAsProcess();

}  // namespace pcsim
