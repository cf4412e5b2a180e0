// One program's logic on a machine built from the fuzz input. Every run
// ends: the program returns, exits through the platform (the Overflow stop
// among them), or stops when its keys run out; RunToEnd gives each of them
// back. Anything else, and every sanitizer report, is a finding.
#include <cstddef>
#include <cstdint>

#include "common/program.h"  // ZT_PROGRAM_ENTRY, the build's program
#include "tests/fuzz/fuzz_machine.h"
#include "tests/fuzz/fuzz_run.h"
#include "tests/support/test_machine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::StartFuzzMachine(data, size);
  fuzz::FinishRun(fuzz::EndText(pcsim::RunToEnd(ZT_PROGRAM_ENTRY)));
  return 0;
}
