#include "platform/dos/interrupt.h"

#include <cstddef>

#include "common/platform.h"
#include "platform/dos/console_devices.h"   // ScreenShowsOutput
#include "platform/dos/console_output.h"    // FlushConsoleOutput
#include "platform/dos/dos_calls.h"         // WriteToHandleOrStop
#include "platform/dos/type_ahead_flush.h"  // ServeTypeAheadFlush

// The assembly routine (issue_interrupt.S) addresses the record by these
// offsets.
static_assert(offsetof(RegisterSet, ax) == 0 && offsetof(RegisterSet, bx) == 2 &&
              offsetof(RegisterSet, cx) == 4 && offsetof(RegisterSet, dx) == 6 &&
              offsetof(RegisterSet, bp) == 8 && offsetof(RegisterSet, si) == 10 &&
              offsetof(RegisterSet, di) == 12 && offsetof(RegisterSet, flags) == 14 &&
              offsetof(RegisterSet, ds) == 16 && offsetof(RegisterSet, es) == 18);
static_assert(static_cast<uint16_t>(~LoadableFlags) == 0xF02A);

void RaiseInterrupt(uint8_t vector, const RegisterSet& loaded, RegisterSet& out) {
  // What the program printed must reach the screen or file before the
  // interrupt writes there itself (the bell, a mode switch).
  FlushConsoleOutput();
  if (vector == 0x21 && ServeTypeAheadFlush(loaded, out)) return;
  IssueInterrupt(vector, loaded, out);
  // DOS writes a character of direct console output (the bell) into the
  // redirected file; the person at the console hears it too.
  if (vector == 0x21 && HighByte(loaded.ax) == 0x06 && LowByte(loaded.dx) != 0xFF &&
      ScreenShowsOutput()) {
    uint8_t character = LowByte(loaded.dx);
    WriteToHandleOrStop(StandardError, &character, 1);
  }
}
