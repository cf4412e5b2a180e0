// The start of a host program: the machine from PCSIM_MACHINE, the command
// tail from the arguments, the console on standard input and output, then
// the program's logic.
#pragma once

#include <string>

namespace pcsim {

// A blank, then the arguments joined by single blanks, as DOS passes the
// command line ("" without arguments).
std::string CommandTailOf(int argc, const char* const* argv);

// Runs `program` as the host program `name` ("scrhunt", ...); returns only
// after its --help or --version (0), or with the exit code of a fault found
// before the program starts (2).
int RunHostProgram(int argc, const char* const* argv, const char* name, void (*program)());

}  // namespace pcsim
