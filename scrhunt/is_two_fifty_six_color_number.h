#pragma once

#include "common/single.h"

// True for the ZARDEX numbers of the 256-colour screens: above 13, below 23
// and even once rounded to a 16-bit integer. The rounding is done for every
// number, so one whose nearest integer does not fit 16 bits stops the
// program with "Overflow" although the range already rules it out.
bool IsTwoFiftySixColorNumber(const Single& ModeNumber);
