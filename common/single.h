// Single: IEEE 754 binary32 arithmetic done in integer code, so every
// platform rounds every result the same way (round to nearest, ties to
// even; subnormals kept; no excess precision anywhere).
#pragma once

#include <cstdint>

class Single {
 public:
  constexpr Single() = default;
  static constexpr Single FromBits(uint32_t bits) { return Single(bits); }
  // The nearest single (ties to even) to the signed integer.
  static Single FromInteger(int32_t value);
  constexpr uint32_t Bits() const { return bits_; }

  bool IsNegative() const;  // below zero (-0 is not)
  bool IsNaN() const;
  bool IsInfinite() const;
  constexpr bool IsZero() const { return (bits_ & 0x7FFFFFFFu) == 0; }  // +0 or -0
  Single Negated() const;
  Single Magnitude() const;

  friend Single operator+(Single a, Single b);
  friend Single operator-(Single a, Single b);
  friend Single operator*(Single a, Single b);
  friend Single operator/(Single a, Single b);
  Single operator-() const { return Negated(); }
  Single& operator+=(Single other) { return *this = *this + other; }
  Single& operator-=(Single other) { return *this = *this - other; }
  Single& operator*=(Single other) { return *this = *this * other; }
  Single& operator/=(Single other) { return *this = *this / other; }

  // IEEE comparisons: -0 equals +0; NaN is unordered.
  friend bool operator==(Single a, Single b);
  friend bool operator!=(Single a, Single b) { return !(a == b); }
  friend bool operator<(Single a, Single b);
  friend bool operator>(Single a, Single b) { return b < a; }
  friend bool operator<=(Single a, Single b);
  friend bool operator>=(Single a, Single b) { return b <= a; }

 private:
  constexpr explicit Single(uint32_t bits) : bits_(bits) {}
  uint32_t bits_ = 0;
};

// Nearest integer, an exact half going to the even neighbour. The Try forms
// report a value that does not fit (or NaN) by returning false; the plain
// forms stop the program with "Overflow".
bool TryRoundToInteger16(Single value, int16_t& result);
bool TryRoundToInteger32(Single value, int32_t& result);
int16_t RoundToInteger16(Single value);
int32_t RoundToInteger32(Single value);

// The single nearest (ties to even) to the exact value
// sign * digits * 10^exponent, where `digits` holds `count` decimal digits
// (values 0-9, most significant first) and `truncated` says that non-zero
// digits beyond them were dropped (they can only break a tie upward).
// Returns false when the value is too large for a single (it would round to
// infinity).
bool TryDecimalToSingle(bool negative, const uint8_t* digits, uint16_t count, int32_t exponent,
                        bool truncated, Single& result);

// The exact decimal expansion of a finite, non-zero magnitude, as far as
// the first `wanted` significant digits: digits[0] is the leading digit and
// the value is 0.d0 d1 d2 ... * 10^decimalExponent. `moreNonZero` tells
// whether any non-zero digit follows the ones delivered. (Used by the
// console's number forms.)
void SignificantDigits(Single magnitude, uint8_t* digits, uint8_t wanted, int16_t& decimalExponent,
                       bool& moreNonZero);
