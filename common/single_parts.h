// The pieces of a single that the arithmetic works on, and the one rounding
// step that every operation ends with. Internal to the Single code.
#pragma once

#include <cstdint>

#include "single.h"

constexpr uint32_t SignBit = 0x80000000u;
constexpr uint32_t ExponentMask = 0x7F800000u;
constexpr uint32_t FractionMask = 0x007FFFFFu;
constexpr uint32_t HiddenBit = 0x00800000u;
constexpr uint32_t QuietBit = 0x00400000u;
// The quiet NaN that an invalid operation (0/0, inf - inf...) gives.
constexpr uint32_t DefaultNaNBits = 0x7FC00000u;
constexpr uint32_t InfinityBits = 0x7F800000u;

// A finite value as significand * 2^exponent: the significand holds the
// hidden bit for normal values (24 bits) and is the bare fraction for
// subnormal ones.
struct SingleParts {
  bool negative = false;
  int16_t exponent = 0;
  uint32_t significand = 0;
};

SingleParts UnpackFinite(Single value);
// Shifts a non-zero significand left until bit 23 is set (subnormals).
void NormalizeSignificand(SingleParts& parts);

// The single nearest (ties to even) to significand * 2^exponent, infinity
// when that lies beyond the largest single, a subnormal or zero when it is
// that small. A caller that dropped non-zero bits below bit 0 sets bit 0
// (sticky); that is sound only when the significand keeps at least 26
// significant bits, so that bit 0 lies below the rounding bit.
Single RoundToSingle(bool negative, int32_t exponent, uint32_t significand);

// value >> count, with bit 0 set when any 1 bit was shifted out.
uint32_t ShiftRightSticky(uint32_t value, uint32_t count);
