// The bench build's measure of the stack (built with ZT_STACK_PROBE only):
// the start-up code fills the stack's whole room with the guard pattern,
// and the exit finds the lowest byte the stack overwrote.
#pragma once

#include <cstdint>

// SP as DOS handed it over (start.S stores it).
extern "C" uint16_t InitialStackPointer;

// Writes STACK.TXT in the current folder: one line, "BSSEND=n STACK=n",
// the end of the BSS and the deepest stack used, in bytes. Nothing goes to
// the program's own output.
void ReportStackDepth();
