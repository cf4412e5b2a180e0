// How a run of the simulated PC ends, and a stop of the machine itself
// (input ended, memory used up, a video ROM that failed).
//
// Nothing unwinds through the programs' logic, which is built without
// exceptions: a part of the simulated PC that finds the machine stopped
// records the stop and returns at once with a neutral answer, every part
// above it returns as well, and the platform function the logic called
// (common/platform.h) ends the run where it would return to the logic,
// with nothing of its own left to destroy. How the run ends is decided on
// top: the host programs end the process (program_exit.h), the unit tests
// get control back in RunToEnd (program_exit.h).
#pragma once

#include <string>

namespace pcsim {

// Ends the run with `code`: the program's own end (ExitProgram) without a
// message, a stop of the machine with its message. Must not return.
using RunEndHandler = void (*)(int code, const std::string* stop);
void SetRunEndHandler(RunEndHandler handler);

// Records a stop of the machine; the first one counts. The caller returns
// at once, and so does every part above it until a platform function ends
// the run.
void StopMachine(int code, const std::string& message);
bool MachineStopped();
// What the stop said ("" while none).
const std::string& MachineStopMessage();
// Forgets the stop (a new run, a new machine).
void ClearMachineStop();

// For the platform functions, where they would return to the logic: ends
// the run when the machine has stopped.
void EndRunIfStopped();

// Calls the handler.
[[noreturn]] void EndRun(int code, const std::string* stop);

}  // namespace pcsim
