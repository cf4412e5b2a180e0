// Standard output, through INT 21h 40h on handle 1, so that a redirected
// run writes its transcript into the file; with the keys typed at the
// console, the console shows it all the same. Clearing the screen is the
// video BIOS's work on the console device; in a file it is a form feed.
#include "platform/dos/console_output.h"

#include <cstdint>

#include "common/platform.h"
#include "platform/dos/console_devices.h"  // StandardOutputIsConsole, ScreenShowsOutput
#include "platform/dos/dos_calls.h"        // WriteToHandleOrStop
#include "platform/dos/interrupt.h"        // IssueInterrupt

namespace {

constexpr uint16_t BufferBytes = 128;
constexpr uint8_t FormFeed = 0x0C;

uint8_t Pending[BufferBytes];
uint16_t PendingCount = 0;

void Put(uint8_t byte) {
  if (PendingCount == BufferBytes) FlushConsoleOutput();
  Pending[PendingCount++] = byte;
}

void ClearTextScreen() {
  RegisterSet in;
  RegisterSet out;
  in.ax = 0x0600;  // scroll the window up; 0 lines blanks it all
  in.bx = 0x0700;  // blanks in light grey on black
  in.cx = 0x0000;  // top left
  in.dx = 0x184F;  // row 24, column 79
  IssueInterrupt(0x10, in, out);
  in.ax = 0x0200;  // cursor position
  in.bx = 0x0000;  // page 0
  in.dx = 0x0000;  // row 0, column 0
  IssueInterrupt(0x10, in, out);
}

}  // namespace

void FlushConsoleOutput() {
  // Emptied first: a write that fails stops the program, and the stop
  // flushes again.
  uint16_t count = PendingCount;
  PendingCount = 0;
  WriteToHandleOrStop(StandardOutput, Pending, count);
  if (ScreenShowsOutput()) WriteToHandleOrStop(StandardError, Pending, count);
}

void ConsoleWrite(const uint8_t* bytes, uint16_t count) {
  for (uint16_t i = 0; i < count; ++i) Put(bytes[i]);
}

void ConsoleEndLine() {
  Put('\r');
  Put('\n');
}

void ConsoleClearScreen() {
  if (StandardOutputIsConsole()) {
    FlushConsoleOutput();
    ClearTextScreen();
  } else if (ScreenShowsOutput()) {
    FlushConsoleOutput();
    static const uint8_t Clear[] = {FormFeed};
    WriteToHandleOrStop(StandardOutput, Clear, sizeof Clear);
    ClearTextScreen();
  } else {
    Put(FormFeed);
  }
}
