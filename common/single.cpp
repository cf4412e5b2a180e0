#include "single.h"

#include "console.h"  // StopOnOverflow
#include "single_parts.h"

namespace {

// Orders the bit patterns of non-NaN values like the values themselves:
// negative patterns grow in magnitude as the bits grow, so they are flipped.
// Both zeros map to the same key.
[[gnu::noinline]] uint32_t OrderKey(Single value) {
  uint32_t bits = value.Bits();
  if (value.IsZero()) return SignBit;
  return (bits & SignBit) != 0 ? ~bits : bits | SignBit;
}

enum class Ordering : uint8_t { Below, Equal, Above, Unordered };

// The one comparison the three operators share: NaN is unordered, -0 and
// +0 are equal.
Ordering Compare(Single a, Single b) {
  if (a.IsNaN() || b.IsNaN()) return Ordering::Unordered;
  uint32_t keyA = OrderKey(a);
  uint32_t keyB = OrderKey(b);
  if (keyA == keyB) return Ordering::Equal;
  return keyA < keyB ? Ordering::Below : Ordering::Above;
}

// The magnitude rounded to the nearest integer (ties to even) when it is
// below 2^32, else false.
bool TryRoundMagnitude(SingleParts parts, uint32_t& magnitude) {
  if (parts.exponent >= 0) {
    // A normal significand holds 24 bits: shifted by 9 or more it reaches 2^32.
    if (parts.exponent > 8) return false;
    magnitude = parts.significand << parts.exponent;
    return true;
  }
  uint32_t shift = static_cast<uint32_t>(-parts.exponent);
  // Below 2^24 * 2^-25 = 0.5: nearest integer 0.
  if (shift > 25) {
    magnitude = 0;
    return true;
  }
  uint32_t whole = parts.significand >> shift;
  uint32_t fraction = parts.significand & ((1u << shift) - 1);
  uint32_t half = 1u << (shift - 1);
  if (fraction > half || (fraction == half && (whole & 1) != 0)) ++whole;
  magnitude = whole;
  return true;
}

}  // namespace

Single Single::FromInteger(int32_t value) {
  bool negative = value < 0;
  uint32_t magnitude = static_cast<uint32_t>(value);
  if (negative) magnitude = 0u - magnitude;
  return RoundToSingle(negative, 0, magnitude);
}

bool Single::IsNegative() const {
  return (bits_ & SignBit) != 0 && !IsZero() && !IsNaN();
}

bool Single::IsNaN() const {
  return (bits_ & ExponentMask) == ExponentMask && (bits_ & FractionMask) != 0;
}

bool Single::IsInfinite() const {
  return (bits_ & ~SignBit) == InfinityBits;
}

Single Single::Negated() const {
  return Single(bits_ ^ SignBit);
}

Single Single::Magnitude() const {
  return Single(bits_ & ~SignBit);
}

bool operator==(Single a, Single b) {
  return Compare(a, b) == Ordering::Equal;
}

bool operator<(Single a, Single b) {
  return Compare(a, b) == Ordering::Below;
}

bool operator<=(Single a, Single b) {
  Ordering order = Compare(a, b);
  return order == Ordering::Below || order == Ordering::Equal;
}

bool TryRoundToInteger32(Single value, int32_t& result) {
  if (value.IsNaN() || value.IsInfinite()) return false;
  SingleParts parts = UnpackFinite(value);
  uint32_t magnitude = 0;
  if (!TryRoundMagnitude(parts, magnitude)) return false;
  constexpr uint32_t LargestPositive = 0x7FFFFFFFu;
  if (magnitude > LargestPositive + (parts.negative ? 1u : 0u)) return false;
  // Two's complement negation in unsigned arithmetic, so -2^31 needs no
  // overflowing signed step.
  uint32_t bits = parts.negative ? 0u - magnitude : magnitude;
  result = static_cast<int32_t>(bits);
  return true;
}

bool TryRoundToInteger16(Single value, int16_t& result) {
  int32_t wide = 0;
  if (!TryRoundToInteger32(value, wide)) return false;
  if (wide < INT16_MIN || wide > INT16_MAX) return false;
  result = static_cast<int16_t>(wide);
  return true;
}

int16_t RoundToInteger16(Single value) {
  int16_t result = 0;
  if (!TryRoundToInteger16(value, result)) StopOnOverflow();
  return result;
}

int32_t RoundToInteger32(Single value) {
  int32_t result = 0;
  if (!TryRoundToInteger32(value, result)) StopOnOverflow();
  return result;
}
