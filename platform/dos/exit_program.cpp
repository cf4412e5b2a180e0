#include "common/platform.h"
#include "common/program.h"
#include "platform/dos/console_output.h"  // FlushConsoleOutput
#include "platform/dos/dos_calls.h"       // WriteToHandle, ExitThroughDos
#include "platform/dos/program_stop.h"
#include "platform/dos/stack_guard.h"  // StackGuardIntact
#ifdef ZT_STACK_PROBE
#include "platform/dos/stack_probe.h"  // ReportStackDepth
#endif

void ExitProgram(uint8_t code) {
  FlushConsoleOutput();
#ifdef ZT_STACK_PROBE
  ReportStackDepth();
#endif
  if (!StackGuardIntact()) {
    StopProgram(StackOverflowed, "The program's stack grew into the memory below it.");
  }
  ExitThroughDos(code);
}

void StopProgram(uint8_t code, const char* message) {
  FlushConsoleOutput();
  uint16_t length = 0;
  while (message[length] != '\0') ++length;
  WriteToHandle(StandardError, reinterpret_cast<const uint8_t*>(message), length);
  static const uint8_t LineEnd[] = {'\r', '\n'};
  WriteToHandle(StandardError, LineEnd, sizeof LineEnd);
  ExitThroughDos(code);
}

// Called by the start-up code (start.S) once the processor, the stack and
// the BSS are ready.
extern "C" [[noreturn]] void StartProgram() {
  RunProgram();
  ExitProgram(0);
}
