#pragma once

#include "common/buffer.h"
#include "common/registers.h"
#include "common/single.h"
#include "scrhunt/mode_candidates.h"

// What the walk needs to know about the BIOS it walks.
struct ModeListWalk {
  FarAddress ModeList;             // the first entry of the BIOS's list
  RealModeBuffer* ModeInfoBuffer;  // where 4F01h writes each mode's information
  bool OlderThanVbe12 = false;
  bool UnivbePresent = false;
};

// Asks the BIOS about each listed mode in turn until the first one of the
// wanted size and colours, which it stores in FoundMode (returning true).
// On the way it records Candidates for the graphical confirmation and the
// SizeMatches of other colours for the 256-colour fallback.
bool WalkModeList(const ModeListWalk& Walk, Single& FoundMode, Single& Width, Single& Height,
                  Single& SearchColors, CandidateList& Candidates, SizeMatchList& SizeMatches,
                  RegisterSet& InRegs, RegisterSet& OutRegs);
