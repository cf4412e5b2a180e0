/*
 * Does fixed-width unsigned arithmetic in place on 16-bit limbs, with 32-bit intermediates holding
 * each carry, borrow or partial remainder. Carries and borrows travel up from limb 0, while
 * division brings its remainder down from the top limb. A carry or borrow out of the top limb is
 * dropped without a report.
 */
#include "big_integer.h"

namespace {

constexpr uint16_t LimbBits = 16;

}  // namespace

BigInteger::BigInteger(uint32_t value) {
  limbs_[0] = static_cast<uint16_t>(value & 0xFFFFu);
  limbs_[1] = static_cast<uint16_t>(value >> LimbBits);
}

bool BigInteger::IsZero() const {
  for (uint16_t limb : limbs_) {
    if (limb != 0) return false;
  }
  return true;
}

uint16_t BigInteger::BitLength() const {
  for (uint16_t i = LimbCount; i > 0; --i) {
    uint16_t limb = limbs_[i - 1];
    if (limb == 0) continue;
    uint16_t bits = 0;
    while (limb != 0) {
      limb = static_cast<uint16_t>(limb >> 1);
      ++bits;
    }
    // For 10000h the highest non-zero limb is index 1 with one bit, giving 1 * 16 + 1 = 17.
    return static_cast<uint16_t>((i - 1) * LimbBits + bits);
  }
  return 0;
}

void BigInteger::MultiplyAdd(uint16_t factor, uint16_t addend) {
  uint32_t carry = addend;
  for (uint16_t& limb : limbs_) {
    // At most (2^16 - 1)^2 + 2^16 - 1, which fits 32 bits.
    uint32_t product = static_cast<uint32_t>(limb) * factor + carry;
    limb = static_cast<uint16_t>(product & 0xFFFFu);
    carry = product >> LimbBits;
  }
}

uint16_t BigInteger::DivideSmall(uint16_t divisor) {
  uint32_t remainder = 0;
  for (uint16_t i = LimbCount; i > 0; --i) {
    // The remainder is below the divisor, so each quotient digit fits 16 bits.
    uint32_t dividend = (remainder << LimbBits) | limbs_[i - 1];
    limbs_[i - 1] = static_cast<uint16_t>(dividend / divisor);
    remainder = dividend % divisor;
  }
  return static_cast<uint16_t>(remainder);
}

void BigInteger::ShiftLeft(uint16_t bits) {
  uint16_t wholeLimbs = bits / LimbBits;
  uint16_t partBits = bits % LimbBits;
  // Works from the top down because each limb is built from limbs at or below it, which must still
  // hold their old values.
  for (uint16_t i = LimbCount; i > 0; --i) {
    uint16_t target = i - 1;
    uint32_t value = 0;
    if (target >= wholeLimbs) {
      uint16_t source = target - wholeLimbs;
      value = static_cast<uint32_t>(limbs_[source]) << partBits;
      // With no part shift nothing crosses limbs, and shifting a 16-bit int by 16 would be
      // undefined.
      if (partBits != 0 && source > 0) value |= limbs_[source - 1] >> (LimbBits - partBits);
    }
    limbs_[target] = static_cast<uint16_t>(value & 0xFFFFu);
  }
}

void BigInteger::ShiftRightOne() {
  for (uint16_t i = 0; i < LimbCount; ++i) {
    uint32_t next = i + 1 < LimbCount ? limbs_[i + 1] : 0;
    limbs_[i] = static_cast<uint16_t>(((limbs_[i] >> 1) | (next << (LimbBits - 1))) & 0xFFFFu);
  }
}

void BigInteger::Subtract(const BigInteger& smaller) {
  uint32_t borrow = 0;
  for (uint16_t i = 0; i < LimbCount; ++i) {
    uint32_t subtrahend = static_cast<uint32_t>(smaller.limbs_[i]) + borrow;
    // The subtrahend can reach 10000h, hence 32 bits; 0 - 1 sets the borrow and leaves FFFFh.
    borrow = limbs_[i] < subtrahend ? 1 : 0;
    limbs_[i] = static_cast<uint16_t>((limbs_[i] + (borrow << LimbBits) - subtrahend) & 0xFFFFu);
  }
}

bool operator<(const BigInteger& a, const BigInteger& b) {
  for (uint16_t i = BigInteger::LimbCount; i > 0; --i) {
    if (a.limbs_[i - 1] != b.limbs_[i - 1]) return a.limbs_[i - 1] < b.limbs_[i - 1];
  }
  return false;
}
