#pragma once

#include "common/registers.h"
#include "common/single.h"
#include "scrhunt/mode_candidates.h"

// The last stage of the search when UNIVBE provides the VESA services and
// the walk found nothing it could trust: shows each candidate of the wanted
// size and colours (then, for 16 colours, of 256) with a frame along the
// screen's edges and lets the user accept it by eye. Accepting sets
// FoundMode and negates SearchColors; every other end gives FoundMode -1.
void ConfirmGraphically(const CandidateList& Candidates, Single& FoundMode, Single& Width,
                        Single& Height, Single& SearchColors, RegisterSet& InRegs,
                        RegisterSet& OutRegs);
