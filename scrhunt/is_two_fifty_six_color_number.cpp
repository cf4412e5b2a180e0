#include "scrhunt/is_two_fifty_six_color_number.h"

#include <cstdint>

namespace {
constexpr Single Thirteen = Single::FromBits(0x41500000u);
constexpr Single TwentyThree = Single::FromBits(0x41B80000u);
}  // namespace

bool IsTwoFiftySixColorNumber(const Single& ModeNumber) {
  // All three conditions are worked out, in this order, whatever the first
  // ones give: the rounding's Overflow stop must not depend on the range.
  bool AboveThirteen = ModeNumber > Thirteen;
  bool BelowTwentyThree = ModeNumber < TwentyThree;
  int16_t NearestInteger = RoundToInteger16(ModeNumber);
  bool Even = NearestInteger % 2 == 0;
  return AboveThirteen && BelowTwentyThree && Even;
}
