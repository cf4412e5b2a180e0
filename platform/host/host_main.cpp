// The entry of every host program: the simulated PC runs the program's
// logic.
#include "common/program.h"
#include "platform/host/host_program.h"

int main(int argc, char** argv) {
  return pcsim::RunHostProgram(argc, argv, RunProgram);
}
