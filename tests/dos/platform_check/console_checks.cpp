// The console device: keys stuffed into the BIOS keyboard buffer reach
// the line and key reads as typed keys would, and with the output in a
// file the screen shows it all the same, the reply as typed included; a
// reply edited on the screen shows only what it keeps; the screen is
// cleared through the video BIOS after what was printed before it has
// shown.
#include "common/console.h"
#include "common/platform.h"
#include "common/registers.h"
#include "tests/dos/platform_check/check_result.h"

namespace {

void StuffKey(uint8_t scanCode, uint8_t character) {
  RegisterSet in;
  RegisterSet out;
  in.ax = 0x0500;
  in.cx = WordOf(scanCode, character);
  CallKeyboardBios(in, out);
}

Text Codes(const Text& key) {
  Text codes;
  for (uint16_t i = 0; i < key.Length(); ++i) {
    if (i > 0) codes.Append(" ");
    codes.Append(TrimmedNumber(key[i]));
  }
  return codes;
}

// Whether a row of the 80 x 25 text screen begins with `text`.
bool ScreenShows(const char* text) {
  constexpr uint16_t TextScreen = 0xB800;
  for (uint16_t row = 0; row < 25; ++row) {
    uint16_t at = 0;
    while (text[at] != '\0' && PeekByte(TextScreen, static_cast<uint16_t>((row * 80 + at) * 2)) ==
                                   static_cast<uint8_t>(text[at])) {
      ++at;
    }
    if (text[at] == '\0') return true;
  }
  return false;
}

}  // namespace

void RunConsoleInputChecks() {
  StuffKey(0x05, '4');
  StuffKey(0x03, '2');
  StuffKey(0x1C, '\r');
  PrintLine("then ", TrimmedNumber(AskInteger("NUMBER", true)));

  StuffKey(0x2C, 'Z');
  PrintLine("key ", Codes(PollKey()));
  Report("then no key", PollKey().IsEmpty());
  StuffKey(0x3B, 0);  // F1
  PrintLine("key ", Codes(PollKey()));

  StuffKey(0x10, 'Q');
  RegisterSet in;
  RegisterSet out;
  in.ax = 0x0C06;
  in.dx = 0x00FF;
  CallDos(in, out);
  Report("flush empties the type-ahead", (out.flags & 0x0040) != 0 && PollKey().IsEmpty());
  Beep();
  PrintLine("after the bell");
  // What was written before the bell has reached the screen.
  Report("the screen shows it too",
         ScreenShows("NUMBER? 42") && ScreenShows("then 42") && ScreenShows("key 0 59"));
}

// Standard output is the screen here, so the result is the exit code.
void RunConsoleScreenCheck() {
  constexpr uint16_t TextScreen = 0xB800;
  // A reply typed on the screen itself: Esc rubs out the 9, the Up key
  // shows nothing, Backspace rubs out the 2 where it stood.
  StuffKey(0x0A, '9');
  StuffKey(0x01, 0x1B);
  StuffKey(0x02, '1');
  StuffKey(0x03, '2');
  StuffKey(0x48, 0);
  StuffKey(0x0E, '\b');
  StuffKey(0x04, '3');
  StuffKey(0x1C, '\r');
  bool edited = AskInteger("NUMBER", true) == 13 && ScreenShows("NUMBER? 13 ");
  PrintPart("XYZ");  // still in the buffer when the clear comes
  ClearScreen();
  // A BIOS call writes out whatever is still buffered: had the clear
  // come before the text, the text would show now.
  RegisterSet in;
  RegisterSet out;
  in.ax = 0x0F00;
  CallVideoBios(in, out);
  bool sameMode = LowByte(out.ax) == 3;
  bool blank = true;
  for (uint16_t cell = 0; cell < 80 * 25; ++cell) {
    if (PeekWord(TextScreen, static_cast<uint16_t>(cell * 2)) != 0x0720) blank = false;
  }
  bool cursorHome = PeekWord(0x40, 0x50) == 0;
  ExitProgram(edited && blank && cursorHome && sameMode ? 0 : 1);
}

// A write that DOS refuses (carry set): the handle is closed first, after
// a text that reaches the file and, with the keys at the console, the
// screen, leaving its line open there. The program then stops with
// errorlevel 5, its line on a line of its own on the screen; FAULTS, run
// next, looks for it at the start of a row.
void RunLostHandleCheck(uint16_t handle) {
  PrintPart("before the close, ");
  RegisterSet in;
  RegisterSet out;
  in.ax = 0x3E00;
  in.bx = handle;
  CallDos(in, out);
  PrintLine("after the close");
}

void RunFaultsShownCheck() {
  static const char* const Faults[] = {"Cannot write standard output.",
                                       "Cannot write the console."};
  for (const char* fault : Faults) {
    if (ScreenShows(fault)) PrintLine("on the screen: ", fault);
  }
}

// The screen's rows above the cursor, each without its trailing blanks:
// what the programs before left there, as a transcript to compare.
void RunScreenRowsCheck() {
  constexpr uint16_t TextScreen = 0xB800;
  uint8_t cursorRow = PeekByte(0x40, 0x51);  // page 0
  for (uint16_t row = 0; row < cursorRow && row < 25; ++row) {
    Text line;
    for (uint16_t column = 0; column < 80; ++column) {
      line.Append(PeekByte(TextScreen, static_cast<uint16_t>((row * 80 + column) * 2)));
    }
    PrintLine(WithoutTrailingBlanks(line));
  }
}
