#include "platform/host/host_program.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "common/platform.h"
#include "platform/host/console/console.h"
#include "platform/host/machine.h"
#include "platform/host/program_exit.h"
#include "platform/host/program_memory.h"
#include "platform/host/screenshot/screenshots.h"
#include "platform/host/standard_error.h"
#include "platform/host/trace.h"

namespace pcsim {
namespace {

constexpr int StartFault = 2;

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? "" : value;
}

int ReportStartFault(const std::string& fault) {
  ReportOnStandardError(fault);
  return StartFault;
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

int RunHostProgram(int argc, const char* const* argv, void (*program)()) {
  SetRunningAsProcess();
  std::string machine = Environment("PCSIM_MACHINE");
  try {
    StartMachineWith(LoadMachineProfile(machine.empty() ? "default" : machine));
    WriteCommandTail(CommandTailOf(argc, argv));
  } catch (const std::runtime_error& fault) {
    return ReportStartFault(fault.what());
  }
  SetTracing(Environment("PCSIM_TRACE") == "1");
  SetScreenshotDirectory(Environment("PCSIM_SCREENSHOTS"));
  UseProcessConsole();
  program();
  ExitProgram(0);
}

}  // namespace pcsim
