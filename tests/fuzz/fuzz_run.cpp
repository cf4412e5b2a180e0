/*
 * Puts a run's end into words, and closes the run by showing it to the optional hook before an
 * empty machine replaces its own.
 */
#include "tests/fuzz/fuzz_run.h"

#include "platform/host/machine.h"

namespace fuzz {

void FinishRun(const std::string& end, bool started) {
  if (LookAtFinishedRun != nullptr) LookAtFinishedRun(end, started);
  pcsim::StartMachineWith(pcsim::MachineProfile{});
}

std::string EndText(const pcsim::RunEnd& end) {
  switch (end.way) {
    case pcsim::RunEnd::Returned:
      return "returned";
    case pcsim::RunEnd::Exited:
      return "exited " + std::to_string(end.code);
    case pcsim::RunEnd::Stopped:
      // Falls to the return after the switch, so a value outside the enumerators also yields text.
      break;
  }
  return "stopped " + std::to_string(end.code) + ": " + end.stop;
}

}  // namespace fuzz
