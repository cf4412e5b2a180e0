/*
 * Sends text to the screen past the output buffer, flushing that buffer first so that earlier
 * output is not overtaken.
 */
#include "common/platform.h"
#include "platform/dos/console_devices.h"  // ScreenKeptApart
#include "platform/dos/console_output.h"   // FlushConsoleOutput
#include "platform/dos/dos_calls.h"        // WriteToHandleOrStop

// DOS never redirects handle 2: it reaches the screen alone.
void ConsoleWriteAsideLine(const uint8_t* bytes, uint16_t count) {
  static const uint8_t LineEnd[] = {'\r', '\n'};
  FlushConsoleOutput();
  WriteToHandleOrStop(StandardError, bytes, count);
  WriteToHandleOrStop(StandardError, LineEnd, sizeof LineEnd);
}

void ConsoleWriteScreen(const uint8_t* bytes, uint16_t count) {
  // Drops the bytes unless the last ConsoleKeepOutputOffScreen call returned true.
  if (!ScreenKeptApart()) return;
  FlushConsoleOutput();
  WriteToHandleOrStop(StandardError, bytes, count);
}
