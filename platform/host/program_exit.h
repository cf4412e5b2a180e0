// How a run of the simulated PC ends (base/machine_stop.h): as a process
// (the host programs) or, inside the unit tests, back in RunToEnd.
//
// The parts of a program that can end it (ExitProgram, an "Overflow" stop,
// the keys running out while the program waits for one, real-mode memory
// used up) run inside RunToEnd, which gives back how they ended.
#pragma once

#include <string>
#include <type_traits>
#include <utility>

namespace pcsim {

// Set by the host programs' start-up; until then every end returns to
// RunToEnd. From then on an end (ExitProgram, a stop of the machine) ends
// the process: the console is flushed and the terminal restored, a stop's
// "pcsim: " and message go to standard error, then the exit report, then
// the process exits with the end's code.
void SetRunningAsProcess();
bool RunningAsProcess();

// How a part of the program came to its end.
struct RunEnd {
  enum Way { Returned, Exited, Stopped };
  Way way = Returned;
  int code = 0;      // ExitProgram's code, or the stop's (3 when the keys ran out)
  std::string stop;  // what a stop of the machine says
};

// Runs `part(context)`; see RunToEnd.
RunEnd RunPart(void (*part)(void*), void* context);

// Runs `function(arguments...)` until it returns or the program ends, and
// says which. `function` is the programs' logic or a platform function
// (common/platform.h). An end comes back here by longjmp, past the frames
// of the logic and of the platform function it ended in, and of this
// call: none of them may hold anything with a destructor to run. The
// logic holds only plain data (tools/check-freestanding-includes.sh holds
// it to that), a platform function ends a run only when its own objects
// are gone (base/machine_stop.h), and the parameters are checked here.
template <typename Result, typename... Parameters, typename... Arguments>
RunEnd RunToEnd(Result (*function)(Parameters...), Arguments&&... arguments) {
  static_assert((std::is_trivially_destructible_v<std::decay_t<Parameters>> && ...),
                "a parameter an end would jump over must have no destructor");
  auto call = [&] { static_cast<void>(function(std::forward<Arguments>(arguments)...)); };
  using Call = decltype(call);
  return RunPart([](void* context) { (*static_cast<Call*>(context))(); }, &call);
}

}  // namespace pcsim
