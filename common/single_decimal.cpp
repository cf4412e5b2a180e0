// Exact conversions between decimal digits and singles, through BigInteger.
#include "big_integer.h"
#include "single.h"
#include "single_parts.h"

namespace {

// A value halfway between two singles has at most 113 significant decimal
// digits (the widest is an odd multiple of 2^-150), so 120 kept digits and a
// sticky digit behind them fall on the right side of every such value.
constexpr uint16_t KeptDigits = 120;
// The largest single is about 3.4 * 10^38: a value of 10^39 or more overflows.
constexpr int32_t LargestDecimalExponent = 39;
// Below 10^-46 lies below half the smallest subnormal (about 7 * 10^-46).
constexpr int32_t SmallestDecimalExponent = -45;
// Far beyond both limits; clamping there keeps the sums below in range.
constexpr int32_t ExponentClamp = 1000000;
// The quotient of the long division holds 31 or 32 bits.
constexpr uint8_t QuotientBits = 32;

// Powers of ten applied in steps of 10^4, the largest that fits 16 bits.
void MultiplyByPowerOfTen(BigInteger& number, int32_t power) {
  for (; power >= 4; power -= 4) number.MultiplyAdd(10000, 0);
  for (; power > 0; --power) number.MultiplyAdd(10, 0);
}

// floor(numerator * 2^scale / denominator) (scale may be negative), with
// bit 0 set when the division leaves a remainder. The caller picks the scale
// so that the quotient fits 32 bits.
uint32_t DivideScaled(BigInteger numerator, BigInteger denominator, int32_t scale) {
  if (scale >= 0) {
    numerator.ShiftLeft(static_cast<uint16_t>(scale));
  } else {
    denominator.ShiftLeft(static_cast<uint16_t>(-scale));
  }
  denominator.ShiftLeft(QuotientBits - 1);
  uint32_t quotient = 0;
  for (uint8_t step = 0; step < QuotientBits; ++step) {
    quotient <<= 1;
    if (!(numerator < denominator)) {
      numerator.Subtract(denominator);
      quotient |= 1;
    }
    denominator.ShiftRightOne();
  }
  if (!numerator.IsZero()) quotient |= 1;
  return quotient;
}

}  // namespace

bool TryDecimalToSingle(bool negative, const uint8_t* digits, uint16_t count, int32_t exponent,
                        bool truncated, Single& result) {
  uint16_t first = 0;
  while (first < count && digits[first] == 0) ++first;
  uint16_t significant = static_cast<uint16_t>(count - first);
  uint16_t kept = significant < KeptDigits ? significant : KeptDigits;
  bool sticky = truncated;
  for (uint16_t i = static_cast<uint16_t>(first + kept); i < count; ++i) {
    if (digits[i] != 0) sticky = true;
  }
  while (kept > 0 && digits[first + kept - 1] == 0) --kept;
  if (kept == 0) {
    // Dropped digits behind nothing but zeros carry no magnitude to speak of.
    result = Single::FromBits(negative ? SignBit : 0);
    return true;
  }

  if (exponent > ExponentClamp) exponent = ExponentClamp;
  if (exponent < -ExponentClamp) exponent = -ExponentClamp;
  // value = (the kept digits as an integer) * 10^power, plus what was dropped.
  int32_t power = exponent + (count - first - kept);
  BigInteger numerator;
  for (uint16_t i = 0; i < kept; ++i) numerator.MultiplyAdd(10, digits[first + i]);
  uint16_t digitCount = kept;
  if (sticky) {
    // The dropped non-zero digits become a 1 in the 121st significant place:
    // below every digit given and below every digit of any halfway value,
    // so it falls on the same side of each of those as they do.
    uint16_t padding = static_cast<uint16_t>(KeptDigits - kept);
    MultiplyByPowerOfTen(numerator, padding);
    numerator.MultiplyAdd(10, 1);
    digitCount = KeptDigits + 1;
    power -= padding + 1;
  }
  int32_t decimalExponent = power + digitCount;  // 10^(e-1) <= value < 10^e
  if (decimalExponent > LargestDecimalExponent) return false;
  if (decimalExponent < SmallestDecimalExponent) {
    result = Single::FromBits(negative ? SignBit : 0);
    return true;
  }

  BigInteger denominator(1);
  if (power >= 0) {
    MultiplyByPowerOfTen(numerator, power);
  } else {
    MultiplyByPowerOfTen(denominator, -power);
  }
  // With bit lengths a and b the ratio lies between 2^(a-b-1) and
  // 2^(a-b+1), so this scale puts the quotient between 2^30 and 2^32.
  int32_t scale = 31 - (int32_t{numerator.BitLength()} - denominator.BitLength());
  uint32_t quotient = DivideScaled(numerator, denominator, scale);
  result = RoundToSingle(negative, -scale, quotient);
  return !result.IsInfinite();
}

void SignificantDigits(Single magnitude, uint8_t* digits, uint8_t wanted, int16_t& decimalExponent,
                       bool& moreNonZero) {
  // value = significand * 2^exponent; for a negative exponent that is
  // significand * 5^-exponent / 10^-exponent, an integer over a power of ten.
  SingleParts parts = UnpackFinite(magnitude);
  BigInteger number(parts.significand);
  int16_t tenths = 0;
  if (parts.exponent >= 0) {
    number.ShiftLeft(static_cast<uint16_t>(parts.exponent));
  } else {
    tenths = static_cast<int16_t>(-parts.exponent);
    int16_t fives = tenths;
    constexpr uint16_t FiveToTheSixth = 15625;
    for (; fives >= 6; fives -= 6) number.MultiplyAdd(FiveToTheSixth, 0);
    for (; fives > 0; --fives) number.MultiplyAdd(5, 0);
  }

  // At most 112 digits: 2^24 * 5^149 is below 10^112.
  constexpr uint8_t MostDigits = 120;
  uint8_t reversed[MostDigits] = {};
  uint8_t length = 0;
  while (!number.IsZero() && length + 4 <= MostDigits) {
    uint16_t group = number.DivideSmall(10000);
    for (uint8_t i = 0; i < 4; ++i) {
      reversed[length++] = static_cast<uint8_t>(group % 10);
      group = static_cast<uint16_t>(group / 10);
    }
  }
  while (length > 0 && reversed[length - 1] == 0) --length;

  decimalExponent = length == 0 ? 0 : static_cast<int16_t>(length - tenths);
  moreNonZero = false;
  for (uint8_t i = 0; i < length; ++i) {
    uint8_t digit = reversed[length - 1 - i];
    if (i < wanted) {
      digits[i] = digit;
    } else if (digit != 0) {
      moreNonZero = true;
    }
  }
  for (uint8_t i = length; i < wanted; ++i) digits[i] = 0;
}
