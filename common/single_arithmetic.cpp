// The four operations of Single, each rounded once to the nearest single.
#include "single.h"
#include "single_parts.h"

namespace {

// Extra low bits the sum keeps while aligning, so that the rounding sees a
// guard bit, a rounding bit and a sticky bit whatever the cancellation.
constexpr uint8_t AlignmentBits = 6;

// A NaN operand passes through (made quiet), the first one taking
// precedence.
Single PropagateNaN(Single a, Single b) {
  Single nan = a.IsNaN() ? a : b;
  return Single::FromBits(nan.Bits() | QuietBit);
}

Single DefaultNaN() {
  return Single::FromBits(DefaultNaNBits);
}
Single Infinity(bool negative) {
  return Single::FromBits((negative ? SignBit : 0) | InfinityBits);
}
Single Zero(bool negative) {
  return Single::FromBits(negative ? SignBit : 0);
}
bool SignOf(Single value) {
  return (value.Bits() & SignBit) != 0;
}

// The 64-bit product of two 32-bit numbers, built from 16-bit halves so that
// no 64-bit arithmetic is needed.
void MultiplyWide(uint32_t a, uint32_t b, uint32_t& high, uint32_t& low) {
  uint32_t aLow = a & 0xFFFFu;
  uint32_t aHigh = a >> 16;
  uint32_t bLow = b & 0xFFFFu;
  uint32_t bHigh = b >> 16;
  uint32_t lowLow = aLow * bLow;
  uint32_t lowHigh = aLow * bHigh;
  uint32_t highLow = aHigh * bLow;
  uint32_t highHigh = aHigh * bHigh;
  uint32_t middle = (lowLow >> 16) + (lowHigh & 0xFFFFu) + (highLow & 0xFFFFu);
  low = (middle << 16) | (lowLow & 0xFFFFu);
  high = highHigh + (lowHigh >> 16) + (highLow >> 16) + (middle >> 16);
}

Single AddSigned(Single a, Single b) {
  if (a.IsNaN() || b.IsNaN()) return PropagateNaN(a, b);
  if (a.IsInfinite()) {
    if (b.IsInfinite() && SignOf(a) != SignOf(b)) return DefaultNaN();
    return a;
  }
  if (b.IsInfinite()) return b;
  if (a.IsZero() && b.IsZero()) return Zero(SignOf(a) && SignOf(b));
  if (a.IsZero()) return b;
  if (b.IsZero()) return a;

  SingleParts larger = UnpackFinite(a);
  SingleParts smaller = UnpackFinite(b);
  if (larger.exponent < smaller.exponent) {
    SingleParts swap = larger;
    larger = smaller;
    smaller = swap;
  }
  uint32_t distance = static_cast<uint32_t>(larger.exponent - smaller.exponent);
  uint32_t largerBits = larger.significand << AlignmentBits;
  uint32_t smallerBits = ShiftRightSticky(smaller.significand << AlignmentBits, distance);
  int32_t exponent = larger.exponent - AlignmentBits;

  if (larger.negative == smaller.negative) {
    return RoundToSingle(larger.negative, exponent, largerBits + smallerBits);
  }
  if (largerBits == smallerBits) return Zero(false);  // x - x is +0
  if (largerBits > smallerBits) {
    return RoundToSingle(larger.negative, exponent, largerBits - smallerBits);
  }
  return RoundToSingle(smaller.negative, exponent, smallerBits - largerBits);
}

}  // namespace

Single operator+(Single a, Single b) {
  return AddSigned(a, b);
}

Single operator-(Single a, Single b) {
  // Negating a NaN would change the NaN that passes through.
  return AddSigned(a, b.IsNaN() ? b : b.Negated());
}

Single operator*(Single a, Single b) {
  if (a.IsNaN() || b.IsNaN()) return PropagateNaN(a, b);
  bool negative = SignOf(a) != SignOf(b);
  if (a.IsInfinite() || b.IsInfinite()) {
    if (a.IsZero() || b.IsZero()) return DefaultNaN();
    return Infinity(negative);
  }
  if (a.IsZero() || b.IsZero()) return Zero(negative);

  SingleParts x = UnpackFinite(a);
  SingleParts y = UnpackFinite(b);
  NormalizeSignificand(x);
  NormalizeSignificand(y);
  // Two 24-bit significands give 47 or 48 bits; the top 32 of them, with the
  // rest as a sticky bit, are plenty for one correct rounding.
  uint32_t high = 0;
  uint32_t low = 0;
  MultiplyWide(x.significand, y.significand, high, low);
  uint32_t top = (high << 16) | (low >> 16);
  if ((low & 0xFFFFu) != 0) top |= 1;
  return RoundToSingle(negative, int32_t{x.exponent} + y.exponent + 16, top);
}

Single operator/(Single a, Single b) {
  if (a.IsNaN() || b.IsNaN()) return PropagateNaN(a, b);
  bool negative = SignOf(a) != SignOf(b);
  if (a.IsInfinite()) return b.IsInfinite() ? DefaultNaN() : Infinity(negative);
  if (b.IsInfinite()) return Zero(negative);
  if (b.IsZero()) return a.IsZero() ? DefaultNaN() : Infinity(negative);
  if (a.IsZero()) return Zero(negative);

  SingleParts x = UnpackFinite(a);
  SingleParts y = UnpackFinite(b);
  NormalizeSignificand(x);
  NormalizeSignificand(y);
  // Long division, one quotient bit a step: the significands' ratio lies
  // between 1/2 and 2, so 32 steps give the bits of weight 2^0 down to
  // 2^-31, more than 26 significant bits.
  constexpr uint8_t QuotientBits = 32;
  uint32_t remainder = x.significand;
  uint32_t quotient = 0;
  for (uint8_t step = 0; step < QuotientBits; ++step) {
    quotient <<= 1;
    if (remainder >= y.significand) {
      remainder -= y.significand;
      quotient |= 1;
    }
    remainder <<= 1;
  }
  if (remainder != 0) quotient |= 1;
  return RoundToSingle(negative, int32_t{x.exponent} - y.exponent - (QuotientBits - 1), quotient);
}
