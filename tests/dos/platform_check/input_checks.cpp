// Redirected standard input: lines up to CR, LF or CR LF, echoed as typed;
// each byte a key; a line feed after a line's CR belongs to that line; the
// type-ahead flush empties the BIOS keyboard buffer, finds no key and
// takes nothing of the file; the end of the file, and the NUL device,
// stop the program.
#include "common/console.h"
#include "common/platform.h"
#include "common/registers.h"
#include "tests/dos/platform_check/check_result.h"

namespace {

constexpr uint16_t LineRoom = 8;

// The platform shows the line itself; the brackets show what it gave.
void ReadAndShowLine(uint16_t capacity) {
  uint8_t bytes[LineRoom];
  uint16_t length = 0;
  ConsoleReadLine(bytes, capacity, length);
  Text reply;
  for (uint16_t i = 0; i < length; ++i) reply.Append(bytes[i]);
  PrintLine("[", reply, "]");
}

}  // namespace

void RunLineChecks() {
  // A line longer than the room keeps what fits.
  ReadAndShowLine(4);
  for (;;) ReadAndShowLine(LineRoom);
}

void RunKeyChecks() {
  ReadAndShowLine(LineRoom);
  for (;;) PrintLine(TrimmedNumber(ConsolePollByte()));
}

void RunKeyPollChecks() {
  for (;;) PrintLine(TrimmedNumber(ConsolePollByte()));
}

void RunTypeAheadCheck() {
  RegisterSet in;
  RegisterSet out;
  // Keystrokes in the BIOS keyboard buffer are type-ahead too.
  in.ax = 0x0500;
  in.cx = 0x1E61;
  CallKeyboardBios(in, out);
  CallKeyboardBios(in, out);
  in.ax = 0x0C06;
  in.cx = 0;
  in.dx = 0x00FF;
  CallDos(in, out);
  Report("flush finds no key", (out.flags & 0x0040) != 0 && LowByte(out.ax) == 0);
  RegisterSet check;
  check.ax = 0x0100;
  CallKeyboardBios(check, out);
  Report("flush empties the BIOS keyboard buffer", (out.flags & 0x0040) != 0);
  PrintLine("then ", TrimmedNumber(AskInteger("NUMBER", true)));
}
