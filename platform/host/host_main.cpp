// The entry of every host program: the simulated PC runs the program's
// logic. ZT_PROGRAM_NAME is the program's name, set by its build.
#include "common/program.h"
#include "platform/host/host_program.h"

int main(int argc, char** argv) {
  return pcsim::RunHostProgram(argc, argv, ZT_PROGRAM_NAME, RunProgram);
}
