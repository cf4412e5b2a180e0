// DOS hangs in function 0Ch when standard input is a file. The file's bytes
// are the answers to the program's questions, so none of them is
// discarded, and a look for a waiting key (06h with DL = FFh) must not take
// one of them: it finds no key. The BIOS keyboard buffer is type-ahead all
// the same (keys pressed meanwhile, keystrokes stored there), and DOS's own
// flush would empty it: so does this one. The other console
// input functions that 0Ch may run (01h, 06h output, 07h, 08h, 0Ah) run on
// their own; with any other AL, DOS only empties the type-ahead, so
// nothing happens.
#include "platform/dos/type_ahead_flush.h"

#include "platform/dos/console_devices.h"  // StandardInputIsConsole
#include "platform/dos/interrupt.h"        // IssueInterrupt

namespace {

constexpr uint8_t FlushTypeAhead = 0x0C;
constexpr uint8_t DirectConsoleIo = 0x06;
constexpr uint8_t InputRequest = 0xFF;
// More than the BIOS buffer can hold, so the emptying always ends.
constexpr uint8_t MostBufferedKeys = 64;

void EmptyBiosKeyboardBuffer() {
  for (uint8_t taken = 0; taken < MostBufferedKeys; ++taken) {
    RegisterSet query;
    RegisterSet answer;
    query.ax = 0x0100;  // INT 16h AH = 01h: is a keystroke waiting?
    IssueInterrupt(0x16, query, answer);
    if ((answer.flags & ZeroFlag) != 0) return;
    query.ax = 0x0000;  // AH = 00h: take it
    IssueInterrupt(0x16, query, answer);
  }
}

bool FollowsFlush(uint8_t function) {
  return function == 0x01 || function == DirectConsoleIo || function == 0x07 || function == 0x08 ||
         function == 0x0A;
}

}  // namespace

bool ServeTypeAheadFlush(const RegisterSet& loaded, RegisterSet& out) {
  if (HighByte(loaded.ax) != FlushTypeAhead || StandardInputIsConsole()) return false;
  uint8_t function = LowByte(loaded.ax);
  EmptyBiosKeyboardBuffer();
  out = loaded;
  if (function == DirectConsoleIo && LowByte(loaded.dx) == InputRequest) {
    out.ax = WordOf(FlushTypeAhead, 0);
    out.flags = static_cast<uint16_t>(loaded.flags | ZeroFlag);
  } else if (FollowsFlush(function)) {
    RegisterSet alone = loaded;
    alone.ax = WordOf(function, 0);
    IssueInterrupt(0x21, alone, out);
  }
  return true;
}
