#pragma once

#include "common/registers.h"
#include "common/single.h"

// Turns the mode number into a search target, searches, and reports the
// outcome on a cleared screen. Mode number 0 returns at once.
void SearchAndReport(Single& ModeNumber, RegisterSet& InRegs, RegisterSet& OutRegs);
