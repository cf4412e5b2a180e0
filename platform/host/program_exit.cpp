#include "platform/host/program_exit.h"

#include <csetjmp>
#include <cstdlib>

#include "common/exit_codes.h"  // WriteFailedExitCode
#include "common/platform.h"
#include "platform/host/base/machine_stop.h"
#include "platform/host/base/trace_switch.h"   // Tracing
#include "platform/host/bios/keyboard_bios.h"  // KeyboardBufferReport
#include "platform/host/console/console_device.h"
#include "platform/host/console/display_on_terminal.h"
#include "platform/host/console/standard_error.h"
#include "platform/host/console/terminal_mode.h"
#include "platform/host/rom/rom_machine.h"  // UnmodelledHardwareReport
#include "platform/host/trace_lines.h"

namespace pcsim {
namespace {

bool AsProcess = false;

// The RunToEnd in progress, and how its run ended.
std::jmp_buf* Runner = nullptr;
RunEnd Ending;

// The one way out of a host program once it runs: the screen complete and
// the terminal as the user had it before anything goes to standard error.
[[noreturn]] void EndProcess(int code, const std::string* stop) {
  LeavePictureAtExit();
  CurrentScreen().Flush();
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
  std::exit(code);
}

[[noreturn]] void EndedOutsideARun(int code, const std::string* stop) {
  ReportOnStandardError("the program ended (code " + std::to_string(code) +
                        (stop == nullptr ? "" : ", " + *stop) + ") outside RunToEnd");
  std::abort();
}

// In a frame of its own, so that when the jump leaves the handler nothing
// in it has anything to destroy.
void RecordEnding(int code, const std::string* stop) {
  CurrentScreen().Flush();
  Ending.way = stop == nullptr ? RunEnd::Exited : RunEnd::Stopped;
  Ending.code = code;
  Ending.stop = stop == nullptr ? "" : *stop;
}

[[noreturn]] void ReturnToRunner(int code, const std::string* stop) {
  if (Runner == nullptr) EndedOutsideARun(code, stop);
  RecordEnding(code, stop);
  std::longjmp(*Runner, 1);
}

// Before anything can run: the unit tests link no start-up of their own.
[[maybe_unused]] const bool UnderTest = (SetRunEndHandler(ReturnToRunner), true);

}  // namespace

void SetRunningAsProcess() {
  AsProcess = true;
  SetRunEndHandler(EndProcess);
}

bool RunningAsProcess() {
  return AsProcess;
}

// Nothing here changes between setjmp and the jump back: `outer` is set
// before, and the rest lives in static storage.
RunEnd RunPart(void (*part)(void*), void* context) {
  std::jmp_buf target;
  std::jmp_buf* const outer = Runner;
  ClearMachineStop();
  Ending = RunEnd{};
  Runner = &target;
  if (setjmp(target) == 0) {
    part(context);
    // A part of the simulated PC itself may have stopped the machine and
    // returned, as it returns to the platform function that ends the run.
    EndRunIfStopped();
  }
  Runner = outer;
  ClearMachineStop();
  return Ending;
}

}  // namespace pcsim

void ExitProgram(uint8_t code) {
  pcsim::EndRun(code, nullptr);
}
