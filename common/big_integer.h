// BigInteger: a non-negative integer of fixed capacity, just wide enough for
// the exact conversions between decimal texts and singles (no heap, and only
// 16 x 16-bit multiplies and 32 / 16-bit divisions, so the 16-bit target
// needs no helper routines).
#pragma once

#include <cstdint>

class BigInteger {
 public:
  // 768 bits: the widest number the conversions meet is a power of ten
  // near 10^166 shifted left by 31 bits, about 584 bits.
  static constexpr uint16_t LimbCount = 48;

  constexpr BigInteger() = default;
  explicit BigInteger(uint32_t value);

  bool IsZero() const;
  // Position of the highest set bit plus one (0 for zero).
  uint16_t BitLength() const;

  // this = this * factor + addend. Bits carried beyond the capacity are lost
  // (the conversions are sized so that this never happens).
  void MultiplyAdd(uint16_t factor, uint16_t addend);
  // this = this / divisor (divisor > 0); returns the remainder.
  uint16_t DivideSmall(uint16_t divisor);
  void ShiftLeft(uint16_t bits);
  void ShiftRightOne();
  // this = this - smaller; `smaller` must not exceed this.
  void Subtract(const BigInteger& smaller);

  friend bool operator<(const BigInteger& a, const BigInteger& b);

 private:
  uint16_t limbs_[LimbCount] = {};  // least significant first
};
