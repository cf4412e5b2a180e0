// The terminal's settings while the program reads keys from it: raw for
// single keys, the terminal's own line mode for typed lines, and the user's
// settings back at every way out, signals included.
#pragma once

namespace pcsim {

// Remembers the settings of standard input's terminal and arranges their
// restoring at exit and on the terminating signals; SIGINT becomes a break
// (base/break_request.h).
void SaveTerminalSettings();
// At the end of a run a break ended: SIGINT to what had it before the
// program, which ends the process as Ctrl-C would have (back when that
// returns, or when SIGINT was never taken).
void ResignalBreak();
// Keys one by one as they are typed: no echo, no line editing, Ctrl-C and
// Enter as plain bytes (03h, 0Dh).
void UseRawInput();
// Keys one by one for a reply the program edits and echoes itself: no echo,
// no line editing, Enter as 0Dh, the user's own signal keys (Ctrl-C).
void UseReplyInput();
// While the program works between keys: out of the raw settings, into the
// reply's, so keys typed meanwhile wait for it unseen and Ctrl-C ends it
// again; nothing changes when the keys are not raw.
void UseWorkingInput();
// The settings as they were saved (nothing when none were).
void RestoreTerminal();

}  // namespace pcsim
