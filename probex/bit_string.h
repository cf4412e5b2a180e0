// A 16-bit value as base-2 digits, for the attributes line.
#pragma once

#include <cstdint>

#include "common/text.h"

// The 16 base-2 digits of the value, most significant first; a negative
// value counts as its unsigned 16-bit form.
Text BitString(int32_t Value);
