// One program's logic on a machine built from the fuzz input. Every run
// ends: the program returns, exits through the platform (ProgramExit, the
// Overflow stop among them), or stops when its keys run out
// (std::runtime_error). Anything else, and every sanitizer report, is a
// finding.
#include <cstddef>
#include <cstdint>
#include <stdexcept>

#include "common/program.h"
#include "platform/host/pcsim.h"
#include "tests/fuzz/fuzz_machine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::StartFuzzMachine(data, size);
  try {
    RunProgram();
  } catch (const pcsim::ProgramExit&) {
  } catch (const std::runtime_error&) {
  }
  return 0;
}
