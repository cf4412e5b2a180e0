#pragma once

#include "common/single.h"

// The screen a ZARDEX mode number stands for: width and height (pixels, or
// columns and rows for the 132-column text screens) and the colours it
// needs. Any number without a screen of its own gets 800 x 600 in 16
// colours.
void SetSearchTarget(const Single& ModeNumber, Single& Width, Single& Height, Single& Colors);
