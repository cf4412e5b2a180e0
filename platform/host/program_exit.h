// Where a run of the simulated PC ends (base/machine_stop.h): the host
// programs end the process (EndProcess), the unit tests and fuzz targets
// get the end back (RunToEnd).
#pragma once

#include <string>
#include <utility>

#include "platform/host/base/machine_stop.h"

namespace pcsim {

// How a part of the program came to its end.
struct RunEnd {
  enum Way { Returned, Exited, Stopped };
  Way way = Returned;
  int code = 0;      // ExitProgram's code, or the stop's (3 when the keys ran out)
  std::string stop;  // what a stop of the machine says
};

// The console flushed, so the output is complete when the end is looked at.
RunEnd EndOfRun(const RunEnded& end);

// Runs `function(arguments...)` until it returns or the program ends, and
// says which. `function` is the programs' logic or a platform function
// (common/platform.h).
template <typename Result, typename... Parameters, typename... Arguments>
RunEnd RunToEnd(Result (*function)(Parameters...), Arguments&&... arguments) {
  try {
    static_cast<void>(function(std::forward<Arguments>(arguments)...));
  } catch (const RunEnded& end) {
    return EndOfRun(end);
  }
  return RunEnd{};
}

// The one way out of a host program once it runs: the screen complete and
// the terminal as the user had it before anything goes to standard error,
// then the stop's message, the keys left and the trace's last lines, and
// the process exits with the end's code (5 when output was lost).
[[noreturn]] void EndProcess(const RunEnded& end);

}  // namespace pcsim
