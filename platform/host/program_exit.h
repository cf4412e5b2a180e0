// How a run of the simulated PC ends: as a process (the host programs) or,
// inside the unit tests, by an exception the test can catch.
#pragma once

#include <string>

namespace pcsim {

// Set by the host programs' start-up; until then every end throws.
void SetRunningAsProcess();
bool RunningAsProcess();

// A stop of the simulated PC itself (input ended, memory used up). As a
// process: the console is flushed and the terminal restored, "pcsim: "
// and the message go to standard error, then the exit report, then the
// process exits with `code`. Otherwise it throws std::runtime_error(message).
[[noreturn]] void StopProgram(int code, const std::string& message);

}  // namespace pcsim
