// DOS hangs in function 0Ch when standard input is a file. A file holds
// no type-ahead: its bytes are the answers to the program's questions, so
// there is nothing to discard, and a look for a waiting key (06h with
// DL = FFh) must not take one of them: it finds no key. The other console
// input functions that 0Ch may run (01h, 06h output, 07h, 08h, 0Ah) run on
// their own; with any other AL, DOS only empties the type-ahead, so
// nothing happens.
#include "platform/dos/type_ahead_flush.h"

#include "platform/dos/console_devices.h"  // StandardInputIsConsole
#include "platform/dos/interrupt.h"        // IssueInterrupt, ZeroFlag

namespace {

constexpr uint8_t FlushTypeAhead = 0x0C;
constexpr uint8_t DirectConsoleIo = 0x06;
constexpr uint8_t InputRequest = 0xFF;

bool FollowsFlush(uint8_t function) {
  return function == 0x01 || function == DirectConsoleIo || function == 0x07 || function == 0x08 ||
         function == 0x0A;
}

}  // namespace

bool ServeTypeAheadFlush(const RegisterSet& loaded, RegisterSet& out) {
  if (HighByte(loaded.ax) != FlushTypeAhead || StandardInputIsConsole()) return false;
  uint8_t function = LowByte(loaded.ax);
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
