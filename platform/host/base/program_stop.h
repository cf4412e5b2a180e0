// A stop of the simulated PC itself (input ended, memory used up, a video
// ROM that failed), raised from any part of it. Who ends the run is decided
// on top: the host programs install a handler that ends the process; with
// none (the unit tests) the stop throws.
#pragma once

#include <string>

namespace pcsim {

// Must not return: it ends the process.
using StopHandler = void (*)(int code, const std::string& message);
void SetStopHandler(StopHandler handler);

// Calls the handler; without one, throws std::runtime_error(message).
[[noreturn]] void StopProgram(int code, const std::string& message);

}  // namespace pcsim
