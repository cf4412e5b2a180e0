// Keys and typed lines. From the console device they come through DOS's
// keyboard functions; redirected input is read as the file it is, one
// byte per key, since DOS's keyboard functions never report its end
// (they repeat the last byte or hang). The end of that file stops the
// program: nothing more can ever be typed.
#include <cstdint>

#include "common/exit_codes.h"  // InputEndedExitCode
#include "common/platform.h"
#include "platform/dos/console_devices.h"  // StandardInputIsConsole, StandardInputIsNulDevice
#include "platform/dos/console_output.h"   // FlushConsoleOutput
#include "platform/dos/dos_calls.h"        // ReadByteFromHandle, WriteToHandle
#include "platform/dos/exit_with_message.h"
#include "platform/dos/interrupt.h"  // IssueInterrupt

namespace {

constexpr uint8_t DosVector = 0x21;
constexpr uint8_t CarriageReturn = '\r';
constexpr uint8_t LineFeed = '\n';
// DOS's buffered input holds at most 255 bytes, the carriage return included.
constexpr uint16_t LongestBufferedLine = 254;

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

// INT 21h 06h, DL = FFh: a waiting key, without waiting and without echo.
int16_t PollConsoleKey() {
  RegisterSet in;
  RegisterSet out;
  in.ax = 0x0600;
  in.dx = 0x00FF;
  IssueInterrupt(DosVector, in, out);
  if ((out.flags & ZeroFlag) != 0) return -1;
  return LowByte(out.ax);
}

// INT 21h 0Ah: DOS edits and echoes the line; Enter echoes only a
// carriage return, so the line feed that ends the line is the program's.
void ReadConsoleLine(uint8_t* bytes, uint16_t capacity, uint16_t& length) {
  uint8_t buffer[2 + LongestBufferedLine + 1] = {};
  uint16_t room = capacity < LongestBufferedLine ? capacity : LongestBufferedLine;
  buffer[0] = static_cast<uint8_t>(room + 1);
  RegisterSet in;
  RegisterSet out;
  in.ax = 0x0A00;
  in.dx = static_cast<uint16_t>(reinterpret_cast<uintptr_t>(buffer));
  in.ds = ProgramDataSegment();
  in.es = ProgramDataSegment();
  IssueInterrupt(DosVector, in, out);
  length = buffer[1] < room ? buffer[1] : room;
  for (uint16_t i = 0; i < length; ++i) bytes[i] = buffer[2 + i];
  static const uint8_t LineEnd[] = {LineFeed};
  ConsoleWrite(LineEnd, sizeof LineEnd);
}

// INT 21h 08h: a key from the console, without echo.
uint8_t ReadConsoleKey() {
  RegisterSet in;
  RegisterSet out;
  in.ax = 0x0800;
  IssueInterrupt(DosVector, in, out);
  return LowByte(out.ax);
}

// Keys typed while the output goes elsewhere: DOS's line input would echo
// them into the file, out of the typist's sight, so the line is read key by
// key and shown on the console; the file gets it once it is ended, as
// from a redirected input. Backspace rubs out, Enter ends the line, other
// control and extended keys are ignored.
void ReadLineShownOnConsole(uint8_t* bytes, uint16_t capacity, uint16_t& length) {
  static const uint8_t RubOut[] = {'\b', ' ', '\b'};
  length = 0;
  for (;;) {
    uint8_t key = ReadConsoleKey();
    if (key == CarriageReturn) break;
    if (key == 0) {
      ReadConsoleKey();  // an extended key's scan code
    } else if (key == '\b') {
      if (length > 0) {
        --length;
        WriteToHandle(StandardError, RubOut, sizeof RubOut);
      }
    } else if (key >= ' ' && length < capacity) {
      bytes[length++] = key;
      WriteToHandle(StandardError, &key, 1);
    }
  }
  WriteToHandle(StandardOutput, bytes, length);
  ConsoleEndLine();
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
  if (ScreenFollowsThePerson()) {
    ReadLineShownOnConsole(bytes, capacity, length);
  } else if (StandardInputIsConsole()) {
    ReadConsoleLine(bytes, capacity, length);
  } else {
    ReadFileLine(bytes, capacity, length);
  }
}
