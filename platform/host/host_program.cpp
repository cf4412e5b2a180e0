#include "platform/host/host_program.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <exception>
#include <optional>

#include "common/exit_codes.h"  // NormalEndExitCode, MachineFaultExitCode, WriteFailedExitCode
#include "common/platform.h"
#include "platform/host/base/device_writes.h"  // WriteWhole, WriteFault
#include "platform/host/base/environment.h"
#include "platform/host/base/machine_stop.h"  // RunEnded
#include "platform/host/base/trace_switch.h"  // SetTracing
#include "platform/host/console/console_device.h"
#include "platform/host/console/standard_error.h"
#include "platform/host/machine.h"
#include "platform/host/program_exit.h"
#include "platform/host/program_help.h"
#include "platform/host/program_memory.h"
#include "platform/host/resident_overlay.h"
#include "platform/host/screenshot/screenshots.h"
#include "platform/host/settings.h"

namespace pcsim {
namespace {

// DOS puts a blank before the arguments, so of the 126 characters of the
// tail they may hold 125.
constexpr std::size_t LongestArguments = LongestCommandTail - 1;

// A standard stream closed by whoever started the program (probex >&-)
// stays unusable instead of becoming the next file opened: a profile read
// as keys, or the program's text written into a screenshot. Standard
// output and error open for reading only, so every write to them fails
// as it would have.
void KeepStandardStreamsClosed() {
  for (int stream = STDIN_FILENO; stream <= STDERR_FILENO; ++stream) {
    if (fcntl(stream, F_GETFD) != -1 || errno != EBADF) continue;
    int placeholder = open("/dev/null", O_RDONLY | O_NOCTTY);
    if (placeholder >= 0 && placeholder != stream) close(placeholder);
  }
}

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
  KeepStandardStreamsClosed();
  if (std::optional<std::string> help = HelpRequested(name, argc, argv)) {
    if (int error = WriteWhole(STDOUT_FILENO, help->data(), help->size()); error != 0) {
      ReportOnStandardError(WriteFault("standard output", error));
      return WriteFailedExitCode;
    }
    return 0;
  }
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
  RunEnded end{NormalEndExitCode, {}};
  try {
    program();
  } catch (const RunEnded& ended) {
    end = ended;
  }
  EndProcess(end);
}

}  // namespace pcsim
