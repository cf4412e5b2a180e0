#pragma once

#include <cstdint>

#include "common/registers.h"

// A one-pixel outline along the edges of a Width x Height screen, each
// pixel written once: the top edge left to right, the right edge top to
// bottom, the bottom edge left to right, the left edge top to bottom.
void DrawFrame(int16_t Width, int16_t Height, RegisterSet& InRegs, RegisterSet& OutRegs);
