#include "platform/host/host_program.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "common/platform.h"
#include "platform/host/console/console.h"
#include "platform/host/machine.h"
#include "platform/host/program_exit.h"
#include "platform/host/program_memory.h"
#include "platform/host/trace.h"

namespace pcsim {
namespace {

constexpr int StartFault = 2;

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? "" : value;
}

int ReportStartFault(const std::string& fault) {
  std::fprintf(stderr, "pcsim: %s\n", fault.c_str());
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
  // Before the machine starts, so a ROM's initialisation is traced too.
  SetTracing(Environment("PCSIM_TRACE") == "1");
  try {
    StartNamedMachine(machine);
    WriteCommandTail(CommandTailOf(argc, argv));
  } catch (const std::runtime_error& fault) {
    return ReportStartFault(fault.what());
  }
  UseProcessConsole();
  program();
  ExitProgram(0);
}

}  // namespace pcsim
