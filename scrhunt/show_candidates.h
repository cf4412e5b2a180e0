#pragma once

#include "common/registers.h"
#include "common/single.h"
#include "common/text.h"
#include "scrhunt/mode_candidates.h"

enum class PassOutcome { Accepted, Quit, NoneAccepted };

// ESC and Ctrl-C leave the graphical confirmation.
bool IsQuitKey(const Text& Key);

// One pass over the candidates of the wanted width, height and colours, in
// the order of the BIOS's mode list: each is set, framed and announced by
// the bell, and the user's key decides. Y accepts (FoundMode = the mode,
// SearchColors negated), ESC or Ctrl-C quits (FoundMode = -1); both switch
// the display back to text. Any other key goes on with the next candidate.
PassOutcome ShowCandidates(const CandidateList& Candidates, Single& FoundMode, Single& Width,
                           Single& Height, Single& SearchColors, RegisterSet& InRegs,
                           RegisterSet& OutRegs);
