// The number of colours of a pixel size, and its text.
#pragma once

#include <cstdint>

#include "common/text.h"

// 2 to the power of the bits per pixel; from 31 bits on, minus the bits
// (the power itself does not fit); 0 bits give 0.
int32_t ColorCount(uint8_t BitsPerPixel);
// The count's digits, or "2^" and the bits for a count too large to hold.
Text ColorText(int32_t ColorCount);
