#include "single_parts.h"

namespace {

constexpr int16_t ExponentBias = 127;
constexpr int16_t FractionBits = 23;
// Unbiased exponent of a significand unit of the subnormals: 2^-149.
constexpr int16_t SubnormalUnitExponent = 1 - ExponentBias - FractionBits;

// RoundToSingle works with the leading one at bit 30: the 24 kept bits are
// bits 30-7, the seven bits below decide the rounding.
constexpr uint8_t LeadingBit = 30;
constexpr uint8_t RoundingBits = 7;
constexpr uint32_t RoundingMask = (1u << RoundingBits) - 1;
constexpr uint32_t Half = 1u << (RoundingBits - 1);
constexpr int32_t LargestExponentField = 254;

}  // namespace

SingleParts UnpackFinite(Single value) {
  uint32_t bits = value.Bits();
  SingleParts parts;
  parts.negative = (bits & SignBit) != 0;
  int16_t field = static_cast<int16_t>((bits & ExponentMask) >> FractionBits);
  parts.significand = bits & FractionMask;
  if (field == 0) {
    parts.exponent = SubnormalUnitExponent;
  } else {
    parts.significand |= HiddenBit;
    parts.exponent = static_cast<int16_t>(field - ExponentBias - FractionBits);
  }
  return parts;
}

void NormalizeSignificand(SingleParts& parts) {
  if (parts.significand == 0) return;
  while ((parts.significand & HiddenBit) == 0) {
    parts.significand <<= 1;
    --parts.exponent;
  }
}

uint32_t ShiftRightSticky(uint32_t value, uint32_t count) {
  if (count == 0) return value;
  if (count >= 32) return value != 0 ? 1 : 0;
  uint32_t lost = value & ((1u << count) - 1);
  return (value >> count) | (lost != 0 ? 1 : 0);
}

Single RoundToSingle(bool negative, int32_t exponent, uint32_t significand) {
  uint32_t sign = negative ? SignBit : 0;
  if (significand == 0) return Single::FromBits(sign);

  if ((significand >> (LeadingBit + 1)) != 0) {
    significand = ShiftRightSticky(significand, 1);
    ++exponent;
  }
  while ((significand >> LeadingBit) == 0) {
    significand <<= 1;
    --exponent;
  }
  // value = significand * 2^exponent with the leading one at bit 30, so the
  // value's own binary exponent is exponent + 30.
  int32_t biased = exponent + LeadingBit + ExponentBias;
  if (biased > LargestExponentField) return Single::FromBits(sign | InfinityBits);

  // The hidden bit of a normal significand adds one to the exponent field
  // when the two are added, hence field = biased - 1; a subnormal moves its
  // bits right instead and keeps field 0, and a subnormal that rounds up
  // into the hidden bit becomes the smallest normal by the same addition.
  uint32_t field = 0;
  if (biased >= 1) {
    field = static_cast<uint32_t>(biased - 1);
  } else {
    significand = ShiftRightSticky(significand, static_cast<uint32_t>(1 - biased));
  }
  uint32_t roundingPart = significand & RoundingMask;
  uint32_t kept = (significand + Half) >> RoundingBits;
  if (roundingPart == Half) kept &= ~1u;  // a tie goes to the even neighbour

  uint32_t magnitude = (field << FractionBits) + kept;
  if (magnitude >= InfinityBits) magnitude = InfinityBits;
  return Single::FromBits(sign | magnitude);
}
