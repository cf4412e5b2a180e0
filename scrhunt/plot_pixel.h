#pragma once

#include "common/registers.h"
#include "common/single.h"

// Writes one pixel in colour 15 on display page 0 through the BIOS (INT 10h,
// AH = 0Ch) at column X and row Y, each rounded to a 16-bit integer. The
// other fields of InRegs stay as they were.
void PlotPixel(const Single& X, const Single& Y, RegisterSet& InRegs, RegisterSet& OutRegs);
