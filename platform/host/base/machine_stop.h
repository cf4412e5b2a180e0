// How a run of the simulated PC ends: the program's own end (ExitProgram)
// and a stop of the machine (input ended, real-mode memory used up, a video
// ROM that failed, output that could not be written) throw RunEnded where
// they happen, through the simulated PC and the programs' logic, to whoever
// started the run: the host programs end the process there
// (RunHostProgram), the unit tests and fuzz targets get the end back
// (RunToEnd, program_exit.h).
#pragma once

#include <string>

namespace pcsim {

// No std::exception: the catches of a fault while a machine loads must not
// take it.
struct RunEnded {
  int code = 0;
  std::string stop;  // what a stop of the machine says; empty for ExitProgram
};

[[noreturn]] void StopMachine(int code, const std::string& message);

}  // namespace pcsim
