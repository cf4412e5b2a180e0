#pragma once

#include "common/registers.h"
#include "common/text.h"

// Stores the text, and normally Enter after it, in the BIOS keyboard buffer
// as if typed. Returns false when the buffer refused a keystroke: typing
// stops there.
bool TypeKeystrokes(const Text& Typed, RegisterSet& InRegs, RegisterSet& OutRegs);
