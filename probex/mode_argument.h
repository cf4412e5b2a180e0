// The mode number PROBEX is asked about, as typed on its command line.
#pragma once

#include <cstdint>

#include "common/text.h"

struct ModeArgument {
  // The command-line text without a final "H"; unchanged when no mode is given.
  Text ModeText;
  int16_t ModeLength = 0;

  bool IsGiven() const { return ModeLength > 0; }
};

// A final "H" (the text is upper-cased already) is dropped, so 101h, 101H
// and 101 name the same mode and a lone "H" names none. Trailing blanks stay.
ModeArgument ReadModeArgument(const Text& CommandLineText);
