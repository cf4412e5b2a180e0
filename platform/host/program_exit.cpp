/*
 * Carries the end of a run from the place where it happens to the exit of the process. ExitProgram
 * throws RunEnded, and whoever catches it passes it to EndOfRun, which hands the end back as a
 * value, or to EndProcess, which does not return. In both, an empty stop text means a plain exit.
 */
#include "platform/host/program_exit.h"

#include <cstdio>
#include <cstdlib>

#include "common/exit_codes.h"  // WriteFailedExitCode, InterruptExitCode
#include "common/platform.h"
#include "platform/host/base/trace_switch.h"   // Tracing
#include "platform/host/bios/keyboard_bios.h"  // KeyboardBufferReport
#include "platform/host/console/console_device.h"
#include "platform/host/console/display_on_terminal.h"
#include "platform/host/console/standard_error.h"
#include "platform/host/console/terminal_mode.h"
#include "platform/host/rom/rom_machine.h"  // UnmodelledHardwareReport
#include "platform/host/trace_lines.h"

namespace pcsim {

RunEnd EndOfRun(const RunEnded& end) {
  CurrentScreen().Flush();
  return RunEnd{end.stop.empty() ? RunEnd::Exited : RunEnd::Stopped, end.code, end.stop};
}

void EndProcess(const RunEnded& end) {
  LeavePictureAtExit();
  // Flushed before Fault() is asked, so that a write failing only now still changes the exit code.
  CurrentScreen().Flush();
  int code = end.code;
  const std::string* stop = end.stop.empty() ? nullptr : &end.stop;
  // Output lost, now or before, outranks how the run was ending: exit
  // code 5 alone says that the output is incomplete.
  if (const std::string& fault = CurrentScreen().Fault(); !fault.empty()) {
    code = WriteFailedExitCode;
    stop = &fault;
  }
  RestoreTerminal();
  if (stop != nullptr) ReportOnStandardError(*stop);
  std::string keystrokes = KeyboardBufferReport();
  if (!keystrokes.empty()) ReportOnStandardError("left in the keyboard buffer: " + keystrokes);
  std::string unmodelled = UnmodelledHardwareReport();
  if (!unmodelled.empty()) ReportOnStandardError(unmodelled);
  if (Tracing()) {
    std::string lines = ExitTraceLines();
    lines.pop_back();  // each line gets its line end again
    WriteStandardErrorLine(lines);
  }
  if (code == InterruptExitCode) {
    // An end by signal skips the flushing that std::exit does, so stdio's buffers are written out
    // first.
    std::fflush(nullptr);
    ResignalBreak();
  }
  std::exit(code);
}

}  // namespace pcsim

void ExitProgram(uint8_t code) {
  // Unwinding destroys the local objects up to the catch, which a direct std::exit would not do.
  throw pcsim::RunEnded{code, {}};
}
