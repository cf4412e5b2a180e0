/*
 * Takes powers of two off the value, from 32768 down, writing 1 for each that fits.
 */
#include "probex/bit_string.h"

namespace {
constexpr int32_t WordRange = 65536;
constexpr uint8_t WordBits = 16;
}  // namespace

Text BitString(int32_t Value) {
  // -1 becomes 65535, sixteen ones.
  if (Value < 0) Value += WordRange;
  Text Digits;
  for (int8_t k = WordBits - 1; k >= 0; --k) {
    int32_t Power = int32_t{1} << k;
    if (Value >= Power) {
      Digits.Append('1');
      Value -= Power;
    } else {
      Digits.Append('0');
    }
  }
  return Digits;
}
