// The exit codes, the same for the DOS and the Linux programs; the help,
// the manual pages and the READMEs name each one.
#pragma once

#include <cstdint>

// The program ran to its end.
constexpr uint8_t NormalEndExitCode = 0;
// DOS only: the program cannot run there (no 386, too little memory);
// start.S gives it before anything else runs.
constexpr uint8_t CannotRunExitCode = 1;
// The machine failed: a bad profile, a video ROM that stopped; on DOS, no
// memory left for the BIOS buffers.
constexpr uint8_t MachineFaultExitCode = 2;
// The input ended while the program waited for a key or a line.
constexpr uint8_t InputEndedExitCode = 3;
// DOS only: the program's stack grew into the memory below it.
constexpr uint8_t StackOverranExitCode = 4;
// Standard output, or the console that shows it, could not be written in
// full: the output is incomplete, so this outranks every other end.
constexpr uint8_t WriteFailedExitCode = 5;
// "Overflow": a number too large for a single.
constexpr uint8_t OverflowExitCode = 6;
// Ctrl-C (or a break) at a question typed by a person: "^C" ends the line
// and the program, with the code a shell gives a program that Ctrl-C ended
// (on Linux the process ends by SIGINT, which a shell reports so).
constexpr uint8_t InterruptExitCode = 130;
