#include "platform/host/host_program.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>

#include "common/platform.h"
#include "platform/host/base/environment.h"
#include "platform/host/base/program_stop.h"  // MachineFaultExitCode
#include "platform/host/console/console.h"
#include "platform/host/console/standard_error.h"
#include "platform/host/machine.h"
#include "platform/host/program_exit.h"
#include "platform/host/program_help.h"
#include "platform/host/program_memory.h"
#include "platform/host/resident_overlay.h"
#include "platform/host/screenshot/screenshots.h"
#include "platform/host/settings.h"
#include "platform/host/trace.h"

namespace pcsim {
namespace {

// DOS puts a blank before the arguments, so of the 126 characters of the
// tail they may hold 125.
constexpr std::size_t LongestArguments = LongestCommandTail - 1;

int ReportStartFault(const std::string& fault) {
  ReportOnStandardError(fault);
  return MachineFaultExitCode;
}

// Each wait for a key in a graphics mode is a screenshot, when asked for;
// a folder that cannot be written is reported, and the program goes on.
void SaveScreenshotOfWait() {
  if (std::string fault = SaveScreenshotOfDisplay(); !fault.empty()) {
    ReportOnStandardError(fault);
  }
}

}  // namespace

std::string CommandTailOf(int argc, const char* const* argv) {
  std::string tail;
  for (int i = 1; i < argc; ++i) {
    tail += ' ';
    tail += argv[i];
  }
  return tail;
}

int RunHostProgram(int argc, const char* const* argv, const char* name, void (*program)()) {
  // Answered before any machine starts, so help comes even when
  // PCSIM_MACHINE names a faulty profile.
  if (std::optional<std::string> help = HelpRequested(name, argc, argv)) {
    std::fputs(help->c_str(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  SetRunningAsProcess();
  if (std::string fault = SettingsFault(); !fault.empty()) return ReportStartFault(fault);
  std::string machine = Environment("PCSIM_MACHINE");
  // Before the machine starts, so a ROM's initialisation is traced too.
  SetTracing(TraceAsked());
  try {
    StartNamedMachine(machine);
    InstallResidentOverlay(Environment("PCSIM_TSR"));
    std::string tail = CommandTailOf(argc, argv);
    if (tail.size() > LongestCommandTail) {
      return ReportStartFault("the arguments are " + std::to_string(tail.size() - 1) +
                              " characters long, joined by single blanks; DOS passes at most " +
                              std::to_string(LongestArguments));
    }
    WriteCommandTail(tail);
  } catch (const std::exception& fault) {
    return ReportStartFault(fault.what());
  }
  SetScreenshotDirectory(Environment("PCSIM_SCREENSHOTS"));
  SetNewWaitAction(SaveScreenshotOfWait);
  UseProcessConsole();
  program();
  ExitProgram(0);
}

}  // namespace pcsim
