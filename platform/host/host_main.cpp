// The entry of every host program: the simulated PC runs the program's
// logic. Its build names the program (ZT_PROGRAM_NAME, "scrhunt") and the
// logic's entry (ZT_PROGRAM_ENTRY, RunScrhunt: common/program.h).
#include "common/program.h"
#include "platform/host/host_program.h"

int main(int argc, char** argv) {
  return pcsim::RunHostProgram(argc, argv, ZT_PROGRAM_NAME, ZT_PROGRAM_ENTRY);
}
