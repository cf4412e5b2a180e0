#include "common/exit_codes.h"  // StackOverranExitCode, WriteFailedExitCode
#include "common/platform.h"
#include "platform/dos/console_output.h"  // FlushConsoleOutput
#include "platform/dos/dos_calls.h"       // WroteToHandle, ExitThroughDos
#include "platform/dos/exit_with_message.h"
#include "platform/dos/interrupt.h"    // IssueInterrupt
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
    StopProgram(StackOverranExitCode, "The program's stack grew into the memory below it.");
  }
  ExitThroughDos(code);
}

void StopProgram(uint8_t code, const char* message) {
  // A write that fails here stops the program again, as below: the output
  // is incomplete, which outranks this stop.
  FlushConsoleOutput();
  uint16_t length = 0;
  while (message[length] != '\0') ++length;
  WriteToHandleOrStop(StandardError, reinterpret_cast<const uint8_t*>(message), length);
  static const uint8_t LineEnd[] = {'\r', '\n'};
  WriteToHandleOrStop(StandardError, LineEnd, sizeof LineEnd);
  ExitThroughDos(code);
}

void StopOnFailedWrite(uint16_t handle) {
  // Through the video BIOS, which cannot fail: handle 2 may be what failed.
  // On a line of its own, after a question the screen shows, say.
  const char* message = handle == StandardOutput ? "\r\nCannot write standard output.\r\n"
                                                 : "\r\nCannot write the console.\r\n";
  if (PeekByte(0x40, 0x50) == 0) message += 2;  // the cursor's column on page 0
  static RegisterSet Teletype;
  for (; *message != '\0'; ++message) {
    Teletype.ax = WordOf(0x0E, static_cast<uint8_t>(*message));
    Teletype.bx = 0x0007;  // page 0; light grey, should a graphics mode be on
    IssueInterrupt(0x10, Teletype, Teletype);
  }
  ExitThroughDos(WriteFailedExitCode);
}
