// A break (SIGINT: Ctrl-C at a terminal while the program works, or a
// signal from elsewhere) as the DOS programs take Ctrl-Break: noted here by
// the signal handler, and taken as a Ctrl-C key by the next wait for a key
// or a reply; a video ROM at work stops at once.
#pragma once

namespace pcsim {

// Async-signal-safe.
void RequestBreak();
bool BreakRequested();
// Whether a break was requested, forgetting it.
bool TakeBreakRequest();

}  // namespace pcsim
