#include "platform/host/base/machine_stop.h"

#include <cstdlib>

namespace pcsim {
namespace {

RunEndHandler Handler = nullptr;
bool Stopped = false;
int StopCode = 0;
std::string StopMessage;

}  // namespace

void SetRunEndHandler(RunEndHandler handler) {
  Handler = handler;
}

void StopMachine(int code, const std::string& message) {
  if (Stopped) return;
  Stopped = true;
  StopCode = code;
  StopMessage = message;
}

bool MachineStopped() {
  return Stopped;
}

const std::string& MachineStopMessage() {
  return StopMessage;
}

void ClearMachineStop() {
  Stopped = false;
  StopCode = 0;
  StopMessage.clear();
}

void EndRunIfStopped() {
  if (Stopped) EndRun(StopCode, &StopMessage);
}

void EndRun(int code, const std::string* stop) {
  // The top layer installs a handler before anything runs (program_exit.cpp).
  if (Handler != nullptr) Handler(code, stop);
  std::abort();  // none, or one that returned: broken promises either way
}

}  // namespace pcsim
