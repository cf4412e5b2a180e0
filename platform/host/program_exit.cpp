#include "platform/host/program_exit.h"

#include <cstdio>
#include <cstdlib>

#include "common/platform.h"
#include "platform/host/base/program_stop.h"
#include "platform/host/console/console.h"
#include "platform/host/console/display_on_terminal.h"
#include "platform/host/console/standard_error.h"
#include "platform/host/console/terminal_mode.h"
#include "platform/host/pcsim.h"
#include "platform/host/trace.h"

namespace pcsim {
namespace {

bool AsProcess = false;

// The one way out of a host program once it runs: the screen complete and
// the terminal as the user had it before anything goes to standard error.
[[noreturn]] void EndProcess(int code, const std::string* message) {
  LeavePictureAtExit();
  CurrentScreen().Flush();
  RestoreTerminal();
  if (message != nullptr) ReportOnStandardError(*message);
  std::string keystrokes = KeyboardBufferReport();
  if (!keystrokes.empty()) ReportOnStandardError("left in the keyboard buffer: " + keystrokes);
  if (Tracing()) {
    std::string lines = ExitTraceLines();
    lines.pop_back();  // each line gets its line end again
    WriteStandardErrorLine(lines);
  }
  std::exit(code);
}

void EndProcessWithMessage(int code, const std::string& message) {
  EndProcess(code, &message);
}

}  // namespace

void SetRunningAsProcess() {
  AsProcess = true;
  SetStopHandler(EndProcessWithMessage);
}

bool RunningAsProcess() {
  return AsProcess;
}

}  // namespace pcsim

void ExitProgram(uint8_t code) {
  if (pcsim::RunningAsProcess()) pcsim::EndProcess(code, nullptr);
  pcsim::CurrentScreen().Flush();
  throw pcsim::ProgramExit{code};
}
