// The program's own Ctrl-Break and Ctrl-C handlers (break_handlers.S).
#pragma once

#include <cstdint>

extern "C" {
// Set by either handler; the console takes it as a Ctrl-C key.
extern volatile uint8_t BreakRequested;
// INT 1Bh and 23h to the handlers, the vectors found there kept.
void InstallBreakHandlers();
// The kept vectors back (nothing when none were installed).
void RestoreBreakHandlers();
}
