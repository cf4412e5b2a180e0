// Keys and lines. From the console device keys come through DOS's direct
// console input, and the common layer edits the replies itself (DOS's own
// line input treats extended keys differently from one DOS to the next);
// redirected input is read as the file it is, one byte per key, since
// DOS's keyboard functions never report its end (they repeat the last
// byte or hang). The end of that file stops the program: nothing more can
// ever be typed.
#include <cstdint>

#include "common/exit_codes.h"  // InputEndedExitCode
#include "common/platform.h"
#include "platform/dos/break_handlers.h"   // BreakRequested
#include "platform/dos/console_devices.h"  // StandardInputIsConsole, StandardInputIsNulDevice
#include "platform/dos/console_output.h"   // FlushConsoleOutput
#include "platform/dos/dos_calls.h"        // ReadByteFromHandle, WriteToHandleOrStop
#include "platform/dos/exit_with_message.h"
#include "platform/dos/interrupt.h"  // IssueInterrupt

namespace {

constexpr uint8_t DosVector = 0x21;
constexpr uint8_t CarriageReturn = '\r';
constexpr uint8_t LineFeed = '\n';
constexpr uint8_t ControlC = 0x03;

// A line read from the file ended with a carriage return; a line feed
// right after it belongs to the same line end and is dropped when it comes.
bool SkipLineFeed = false;

int16_t NextFileByte() {
  if (StandardInputIsNulDevice()) return -1;
  int16_t code = ReadByteFromHandle(StandardInput);
  if (SkipLineFeed) {
    SkipLineFeed = false;
    if (code == LineFeed) code = ReadByteFromHandle(StandardInput);
  }
  return code;
}

// A key of an extended key's pair still to be handed out (its scan code).
int16_t PendingScanCode = -1;

bool TakeBreak() {
  if (BreakRequested == 0) return false;
  BreakRequested = 0;
  return true;
}

// INT 21h 06h, DL = FFh: a waiting key, without waiting and without echo.
int16_t PollDosKey() {
  RegisterSet in;
  RegisterSet out;
  in.ax = 0x0600;
  in.dx = 0x00FF;
  IssueInterrupt(DosVector, in, out);
  if ((out.flags & ZeroFlag) != 0) return -1;
  return LowByte(out.ax);
}

// A break counts as Ctrl-C. The keyboard BIOS stores the word 0000h after
// Ctrl-Break, which DOS hands out as 0 and the scan code 0: that is the
// break itself, never a key of its own.
int16_t PollConsoleKey() {
  if (PendingScanCode >= 0) {
    int16_t scanCode = PendingScanCode;
    PendingScanCode = -1;
    return scanCode;
  }
  if (TakeBreak()) return ControlC;
  int16_t code = PollDosKey();
  if (code != 0) return code;
  int16_t scanCode = PollDosKey();
  if (scanCode <= 0) return TakeBreak() ? ControlC : -1;
  PendingScanCode = scanCode;
  return 0;
}

// Up to a carriage return or a line feed; the reply is shown as if typed.
void ReadFileLine(uint8_t* bytes, uint16_t capacity, uint16_t& length) {
  length = 0;
  bool readAnything = false;
  for (;;) {
    int16_t code = NextFileByte();
    if (code < 0) break;
    readAnything = true;
    if (code == CarriageReturn) {
      SkipLineFeed = true;
      break;
    }
    if (code == LineFeed) break;
    if (length < capacity) bytes[length++] = static_cast<uint8_t>(code);
  }
  // A last line without its line end still counts as typed.
  if (!readAnything)
    StopProgram(InputEndedExitCode, "Input ended while the program waited for a line.");
  ConsoleWrite(bytes, length);
  ConsoleEndLine();
}

}  // namespace

int16_t ConsolePollByte() {
  FlushConsoleOutput();
  if (StandardInputIsConsole()) return PollConsoleKey();
  int16_t code = NextFileByte();
  if (code < 0) StopProgram(InputEndedExitCode, "Input ended while the program waited for a key.");
  return code;
}

void ConsoleReadLine(uint8_t* bytes, uint16_t capacity, uint16_t& length) {
  FlushConsoleOutput();
  ReadFileLine(bytes, capacity, length);
}

bool ConsoleKeysAreTyped() {
  return StandardInputIsConsole();
}

int16_t ConsoleReplyByte() {
  for (;;) {
    int16_t code = ConsolePollByte();
    if (code >= 0) return code;
  }
}

// With the output elsewhere the person sees the reply through handle 2
// (DOS never redirects it), and the output gets it once it is ended, as
// from a redirected input.
void ConsoleEchoReply(uint8_t byte) {
  static const uint8_t RubOut[] = {'\b', ' ', '\b'};
  uint8_t shown = byte == '\t' ? ' ' : byte;
  const uint8_t* bytes = byte == '\b' ? RubOut : &shown;
  uint16_t count = byte == '\b' ? sizeof RubOut : 1;
  if (ScreenFollowsThePerson()) {
    WriteToHandleOrStop(StandardError, bytes, count);
  } else {
    ConsoleWrite(bytes, count);
  }
}

void ConsoleEndReply(const uint8_t* bytes, uint16_t length) {
  if (ScreenFollowsThePerson()) {
    FlushConsoleOutput();
    WriteToHandleOrStop(StandardOutput, bytes, length);
  }
  ConsoleEndLine();
}
