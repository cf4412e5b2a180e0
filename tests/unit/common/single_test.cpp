// Single against the host's own binary32 arithmetic (SSE on x86-64 rounds
// every operation once, to nearest, ties to even, with subnormals).
#include "common/single.h"
#include "common/exit_codes.h"  // OverflowExitCode

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "common/console.h"  // ClearScreen
#include "tests/support/test_machine.h"
#include "unit/common/host_float.h"

namespace {

// The host gives some NaN for an invalid operation; any NaN will do.
::testing::AssertionResult SameResult(Single actual, float expected) {
  // Other results must agree bit for bit, so +0 and -0 count as different; comparing floats would
  // let one pass for the other.
  if (std::isnan(expected)) {
    if (actual.IsNaN()) return ::testing::AssertionSuccess();
  } else if (actual.Bits() == std::bit_cast<uint32_t>(expected)) {
    return ::testing::AssertionSuccess();
  }
  char message[80];
  std::snprintf(message, sizeof message, "got %08X, expected %08X", actual.Bits(),
                std::bit_cast<uint32_t>(expected));
  return ::testing::AssertionFailure() << message;
}

// Deterministic bit patterns: plain random ones, and ones drawn so that the
// awkward cases (near exponents, subnormals, long carries) come up often.
class PatternSource {
 public:
  // A xorshift generator. Every new source starts from the same state, so a test does not depend
  // on which tests ran before it.
  uint32_t Next32() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  // Draws a raw word, a sign and then the kind of pattern. Infinities and NaNs can come from the
  // plain random kind and from the third one, whose exponent may be all ones.
  uint32_t Pattern() {
    uint32_t raw = Next32();
    uint32_t sign = Next32() & 0x80000000u;
    switch (Next32() % 6) {
      case 0:
        return raw;
      case 1:  // subnormal
        return sign | (raw & 0x007FFFFFu);
      case 2:  // exponent near that of 1
        // Exponent fields 120 to 135 stand for 2^-7 to 2^8, as 127 stands for 2^0.
        return sign | ((120 + Next32() % 16) << 23) | (raw & 0x007FFFFFu);
      case 3:  // fraction all ones or all zeros but a few bits
        return sign | (raw & 0x7F800000u) | ((Next32() & 1) ? 0x007FFFFFu ^ (raw & 7) : raw & 7);
      case 4:  // close to the top or the bottom of the range
        // Fields 250 to 254 are the highest finite ones; 0 to 4 reach down into the subnormals.
        return sign | (((Next32() & 1) ? 250 + Next32() % 5 : Next32() % 5) << 23) |
               (raw & 0x007FFFFFu);
      default:
        // A whole number of either sign; the shift by 0 to 23 places varies its length, so some
        // need rounding to 24 bits and others are exact.
        return std::bit_cast<uint32_t>(static_cast<float>(static_cast<int32_t>(raw) >> (raw % 24)));
    }
  }
  // A second operand: half the time one with a nearby exponent, so that sums
  // cancel and quotients land near 1.
  uint32_t Partner(uint32_t first) {
    if (Next32() & 1) return Pattern();
    uint32_t exponent = (first >> 23) & 0xFFu;
    // Adding 254 to 258 modulo 256 moves the exponent by -2 to +2: 127 gives 125 to 129. At the
    // ends it wraps round, so 0 can also give 254 or 255.
    uint32_t nearby = (exponent + Next32() % 5 + 254) % 256;
    return (Next32() & 0x80000000u) | (nearby << 23) | (Next32() & 0x007FFFFFu);
  }

 private:
  // Must not be zero: the shifts and XORs would then give zero for ever.
  uint32_t state_ = 0x2545F491u;
};

// The list is built once and returned by reference; the pair test walks it in two nested loops, so
// each pattern meets every other in both orders, and itself.
const std::vector<uint32_t>& AwkwardPatterns() {
  static const std::vector<uint32_t> patterns = {
      0x00000000, 0x80000000,              // zeros
      0x3F800000, 0xBF800000,              // 1, -1
      0x3F800001, 0x3F7FFFFF, 0x3FFFFFFF,  // around 1 and 2
      0x40400000, 0x40A00000, 0x40E00000,  // 3, 5, 7
      0x3DCCCCCD, 0x3EAAAAAB,              // 0.1, 1/3
      0x4B800000, 0x4B800001, 0x4B7FFFFF,  // around 2^24
      0x00000001, 0x80000001, 0x00000002,  // smallest subnormals
      0x007FFFFF, 0x00400000, 0x00800000,  // largest subnormal, smallest normal
      0x00800001, 0x01000000,              // just above them
      0x7F7FFFFF, 0xFF7FFFFF, 0x7F000000,  // largest single and near it
      0x7F800000, 0xFF800000,              // infinities
      0x7FC00000, 0x7F800001, 0xFFC00001,  // quiet and signalling NaNs
      0x4F000000, 0xCF000000, 0x4EFFFFFF,  // around 2^31
      0x46FFFE00, 0x47000000,              // 32767, 32768
  };
  return patterns;
}

TEST(SingleArithmetic, AwkwardPairsMatchTheHost) {
  for (uint32_t a : AwkwardPatterns()) {
    for (uint32_t b : AwkwardPatterns()) {
      float x = std::bit_cast<float>(a);
      float y = std::bit_cast<float>(b);
      Single p = Single::FromBits(a);
      Single q = Single::FromBits(b);
      SCOPED_TRACE(::testing::Message() << std::hex << a << " and " << b);
      EXPECT_TRUE(SameResult(p + q, x + y));
      EXPECT_TRUE(SameResult(p - q, x - y));
      EXPECT_TRUE(SameResult(p * q, x * y));
      EXPECT_TRUE(SameResult(p / q, x / y));
      // The six comparisons are checked one by one because none follows from another when a NaN
      // takes part: then only != is true, and p <= q is not the opposite of p > q.
      EXPECT_EQ(p == q, x == y);
      EXPECT_EQ(p != q, x != y);
      EXPECT_EQ(p < q, x < y);
      EXPECT_EQ(p <= q, x <= y);
      EXPECT_EQ(p > q, x > y);
      EXPECT_EQ(p >= q, x >= y);
    }
  }
}

TEST(SingleArithmetic, PseudoRandomOperandsMatchTheHost) {
  PatternSource source;
  constexpr int Rounds = 150000;
  int failures = 0;
  // Stops after ten failures, so that one broken operation does not fill the log with thousands of
  // lines.
  for (int i = 0; i < Rounds && failures < 10; ++i) {
    uint32_t a = source.Pattern();
    uint32_t b = source.Partner(a);
    float x = std::bit_cast<float>(a);
    float y = std::bit_cast<float>(b);
    Single p = Single::FromBits(a);
    Single q = Single::FromBits(b);
    // One flag covers the four operations and two comparisons; a failure names the operands, not
    // which of the six differed.
    bool ok = SameResult(p + q, x + y) && SameResult(p - q, x - y) && SameResult(p * q, x * y) &&
              SameResult(p / q, x / y) && (p < q) == (x < y) && (p == q) == (x == y);
    if (!ok) {
      ++failures;
      ADD_FAILURE() << std::hex << "operands " << a << " and " << b;
    }
  }
}

// A difference of equal numbers is +0, and so is +0 plus -0; only two negative zeros add up to -0.
// The bits are compared because == cannot tell the zeros apart. IsNegative means below zero, so
// the sign bit alone does not make -0 negative.
TEST(SingleArithmetic, ZeroSignsFollowTheRoundingRules) {
  Single zero = ToSingle(0.0f);
  Single negativeZero = ToSingle(-0.0f);
  Single one = ToSingle(1.0f);
  EXPECT_EQ((one - one).Bits(), 0u);
  EXPECT_EQ((negativeZero + negativeZero).Bits(), 0x80000000u);
  EXPECT_EQ((zero + negativeZero).Bits(), 0u);
  EXPECT_EQ((negativeZero * one).Bits(), 0x80000000u);
  EXPECT_TRUE(zero == negativeZero);
  EXPECT_FALSE(negativeZero < zero);
  EXPECT_FALSE(negativeZero.IsNegative());
}

TEST(SingleQueries, SignNaNAndInfinity) {
  EXPECT_TRUE(ToSingle(-1.0f).IsNegative());
  EXPECT_FALSE(ToSingle(1.0f).IsNegative());
  EXPECT_TRUE(ToSingle(-INFINITY).IsNegative());
  EXPECT_FALSE(Single::FromBits(0xFFC00000u).IsNegative());  // a NaN is not below zero
  // Exponent bits all ones make a NaN when the fraction is not zero and an infinity when it is.
  EXPECT_TRUE(Single::FromBits(0x7F800001u).IsNaN());
  EXPECT_FALSE(Single::FromBits(0x7F800000u).IsNaN());
  EXPECT_TRUE(Single::FromBits(0xFF800000u).IsInfinite());
  EXPECT_FALSE(Single::FromBits(0x7F7FFFFFu).IsInfinite());
  EXPECT_EQ(ToSingle(2.5f).Negated().Bits(), std::bit_cast<uint32_t>(-2.5f));
  EXPECT_EQ(ToSingle(-2.5f).Magnitude().Bits(), std::bit_cast<uint32_t>(2.5f));
  // Negation flips the sign bit of a zero too; subtracting from +0 would give +0 here.
  EXPECT_EQ((-ToSingle(0.0f)).Bits(), 0x80000000u);
}

// The table holds ties and limits. 16777217 lies halfway between 16777216 and 16777218 and goes to
// the even 16777216; 2147483584 lies halfway between 2147483520 and 2^31 and goes up to 2^31.
// INT32_MIN is there because its magnitude does not fit an int32_t.
TEST(SingleConversion, FromIntegerMatchesTheHost) {
  const int32_t table[] = {0,           1,          -1,         7,        16777215,  16777216,
                           16777217,    16777219,   -16777217,  33554435, INT32_MAX, INT32_MIN,
                           -2147483520, 2147483520, 2147483584, 123456789};
  for (int32_t value : table) {
    EXPECT_TRUE(SameResult(Single::FromInteger(value), static_cast<float>(value))) << value;
  }
  PatternSource source;
  for (int i = 0; i < 50000; ++i) {
    uint32_t raw = source.Next32();
    // The shift by 0 to 31 places makes short numbers as likely as long ones; unshifted, nearly
    // all would have close to 31 bits.
    int32_t value = static_cast<int32_t>(raw) >> (source.Next32() % 32);
    ASSERT_TRUE(SameResult(Single::FromInteger(value), static_cast<float>(value))) << value;
  }
}

// One value rounded to both widths. A result is compared only where its `fits` flag is true;
// elsewhere the 0 is a filler.
struct RoundingCase {
  float value;
  bool fits16;
  int16_t result16;
  bool fits32;
  int32_t result32;
};

TEST(SingleConversion, RoundsToIntegersHalvesToEven) {
  const RoundingCase cases[] = {
      {2.5f, true, 2, true, 2},
      {3.5f, true, 4, true, 4},
      {-2.5f, true, -2, true, -2},
      {0.5f, true, 0, true, 0},
      {-0.5f, true, 0, true, 0},
      {1.5f, true, 2, true, 2},
      {0.49999997f, true, 0, true, 0},
      {13.5f, true, 14, true, 14},
      {14.5f, true, 14, true, 14},
      {22.7f, true, 23, true, 23},
      {1e-45f, true, 0, true, 0},
      {32767.4f, true, 32767, true, 32767},
      {32767.5f, false, 0, true, 32768},
      {-32768.5f, true, -32768, true, -32768},
      {-32768.75f, false, 0, true, -32769},
      {40000.0f, false, 0, true, 40000},
      {2147483520.0f, false, 0, true, 2147483520},
      {2147483648.0f, false, 0, false, 0},
      {-2147483648.0f, false, 0, true, INT32_MIN},
      {-2147483904.0f, false, 0, false, 0},
      {3e38f, false, 0, false, 0},
      {INFINITY, false, 0, false, 0},
      {-INFINITY, false, 0, false, 0},
      {NAN, false, 0, false, 0},
  };
  for (const RoundingCase& c : cases) {
    SCOPED_TRACE(c.value);
    // No row expects 99, so a result that was never written shows up.
    int16_t result16 = 99;
    int32_t result32 = 99;
    EXPECT_EQ(TryRoundToInteger16(ToSingle(c.value), result16), c.fits16);
    EXPECT_EQ(TryRoundToInteger32(ToSingle(c.value), result32), c.fits32);
    if (c.fits16) {
      EXPECT_EQ(result16, c.result16);
    }
    if (c.fits32) {
      EXPECT_EQ(result32, c.result32);
    }
  }
}

TEST(SingleConversion, RoundingToIntegersMatchesTheHost) {
  PatternSource source;
  for (int i = 0; i < 50000; ++i) {
    // Magnitudes from 2^-3 to 2^32, where the rounding and the limits matter.
    uint32_t bits = (source.Next32() & 0x807FFFFFu) | ((124 + source.Next32() % 36) << 23);
    float value = std::bit_cast<float>(bits);
    // A double holds every single exactly, so this rounds once.
    double nearest = std::nearbyint(static_cast<double>(value));  // ties to even
    // Both limits are exact as doubles. As a single, 2147483647 would become 2^31 and let a value
    // through that does not fit.
    bool fits = nearest >= -2147483648.0 && nearest <= 2147483647.0;
    int32_t result = 0;
    ASSERT_EQ(TryRoundToInteger32(ToSingle(value), result), fits) << value;
    if (fits) {
      // Converted only when it fits, as converting a double out of range to an integer is
      // undefined.
      ASSERT_EQ(result, static_cast<int32_t>(nearest)) << value;
    }
  }
}

// Rounds `value` with `round` on a fresh console; it must end the program.
// Gives the exit code (-1 when the program did not exit) and what the
// console shows (after the clear screen's form feed).
template <class Result>
std::pair<int, std::string> EndOf(Result (*round)(Single), Single value) {
  // A new machine and console for each call, so that the text returned holds the output of this
  // one stop.
  pcsim::StartBuiltinMachine("default");
  pcsim::UseStringConsole("");
  ClearScreen();
  pcsim::RunEnd end = pcsim::RunToEnd(round, value);
  int code = end.way == pcsim::RunEnd::Exited ? end.code : -1;
  return {code, pcsim::ConsoleOutput().substr(1)};
}

// A NaN stops the program just as a number out of range does. Values that fit come back as usual,
// so the last two checks call the functions directly, without RunToEnd; -7.5 goes to the even -8.
TEST(SingleConversion, PlainRoundingStopsWithOverflow) {
  const std::pair<int, std::string> overflow = {OverflowExitCode, "Overflow\r\n"};
  EXPECT_EQ(EndOf(RoundToInteger16, ToSingle(32767.5f)), overflow);
  EXPECT_EQ(EndOf(RoundToInteger16, ToSingle(NAN)), overflow);
  EXPECT_EQ(EndOf(RoundToInteger32, ToSingle(3e9f)), overflow);
  EXPECT_EQ(RoundToInteger16(ToSingle(-32768.0f)), -32768);
  EXPECT_EQ(RoundToInteger32(ToSingle(-7.5f)), -8);
}

// ---- Decimal digits to single ------------------------------------------------

// Digits and exponent from a text "DDDD" or "DDDDeN", for both readers.
struct DecimalCase {
  // Values 0 to 9, not characters, the most significant first.
  std::vector<uint8_t> digits;
  // The power of ten of the last digit: digits 1 and 3 with exponent -1 are 1.3.
  int32_t exponent = 0;
};

DecimalCase DecimalFromText(const std::string& mantissa, int32_t exponent) {
  DecimalCase decimal;
  for (char c : mantissa) decimal.digits.push_back(static_cast<uint8_t>(c - '0'));
  decimal.exponent = exponent;
  return decimal;
}

::testing::AssertionResult ConvertsLikeTheHost(const std::string& mantissa, int32_t exponent,
                                               bool negative = false) {
  // The same number is given to both sides: as digits to the converter, as a text such as "13e-1"
  // to strtof.
  DecimalCase decimal = DecimalFromText(mantissa, exponent);
  Single result;
  bool fits =
      TryDecimalToSingle(negative, decimal.digits.data(),
                         static_cast<uint16_t>(decimal.digits.size()), exponent, false, result);
  std::string text = (negative ? "-" : "") + mantissa + "e" + std::to_string(exponent);
  float expected = std::strtof(text.c_str(), nullptr);  // correctly rounded
  // strtof answers infinity when the rounded value exceeds the largest single, which is just when
  // the converter must refuse.
  if (std::isinf(expected)) {
    if (!fits) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << text << " should not fit";
  }
  if (!fits) return ::testing::AssertionFailure() << text << " should fit";
  return SameResult(result, expected) << " for " << text;
}

// The exact decimal digits of a double (every single and every midpoint
// between two singles is one), without the point: value = digits * 10^exponent.
std::string ExactDigits(double value, int32_t& exponent) {
  // Room for a sign, 131 digits, the point and the exponent. A midpoint between two singles needs
  // fewer than 120 significant digits, so none is lost.
  char buffer[200];
  std::snprintf(buffer, sizeof buffer, "%.130e", value);
  std::string text(buffer);
  // Joins the digit before the point with the 130 after it.
  std::string digits = text.substr(0, 1) + text.substr(2, 130);
  // Dropping the point lowers the exponent by 130, and each zero stripped below raises it by one:
  // 2.5 prints as 2.500...e+00 and ends as "25" with exponent -1. A zero keeps its one digit.
  exponent = std::atoi(text.c_str() + text.find('e') + 1) - 130;
  while (digits.size() > 1 && digits.back() == '0') {
    digits.pop_back();
    ++exponent;
  }
  return digits;
}

TEST(DecimalToSingle, AwkwardDecimalsMatchTheHost) {
  struct Case {
    const char* mantissa;
    int32_t exponent;
  };
  // The two 39-digit rows end just below and exactly on the midpoint between the largest single
  // and 2^128: the first fits, the tie does not. The rows near 7E-46 lie just below half the
  // smallest subnormal and give zero; 117549435E-46 is the smallest normal single.
  const Case cases[] = {
      {"1", -1},
      {"13", -1},
      {"0", 0},
      {"00000", 50},
      {"34028235", 31},
      {"34028236", 31},
      {"340282356779733661637539395458142568447", 0},
      {"340282356779733661637539395458142568448", 0},
      {"14", -46},
      {"7006492321624085", -61},
      {"70064923216240853", -62},
      {"7", -46},
      {"117549435", -46},
      {"1", -50},
      {"1", 39},
      {"99999999", 31},
      {"16777217", 0},
      {"16777219", 0},
      {"33554434", 0},
      {"1000000000000000000000000000000000001", -36},
      {"2", -126},
      {"123456789012345678901234567890", -20},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(ConvertsLikeTheHost(c.mantissa, c.exponent));
    // The sign must survive underflow as well: a negative number too small for a single gives -0.
    EXPECT_TRUE(ConvertsLikeTheHost(c.mantissa, c.exponent, true));
  }
}

TEST(DecimalToSingle, MidpointsAndTheirNeighboursRoundCorrectly) {
  PatternSource source;
  for (int i = 0; i < 3000; ++i) {
    uint32_t bits = source.Pattern() & 0x7FFFFFFFu;
    // Leaves out the largest single, the infinities and the NaNs, as `bits + 1` must still be a
    // finite single. For the others it is the next single up.
    if (bits >= 0x7F7FFFFFu) continue;
    double low = std::bit_cast<float>(bits);
    double high = std::bit_cast<float>(bits + 1);
    int32_t exponent = 0;
    // The sum and its half need only about 25 bits, so the double is the exact midpoint.
    std::string midpoint = ExactDigits((low + high) / 2, exponent);
    ASSERT_TRUE(ConvertsLikeTheHost(midpoint, exponent));
    // Just above the midpoint, by a digit far beyond the single's precision.
    ASSERT_TRUE(ConvertsLikeTheHost(midpoint + "000000000001", exponent - 12));
    // Just below it.
    std::string below = midpoint;
    // Takes one from the last digit, so that with the nines appended 15 becomes 149999 and the
    // exponent drops by four. A midpoint here is above zero and ExactDigits leaves no zeros at its
    // end, so there is a digit to take from.
    size_t last = below.size() - 1;
    while (below[last] == '0') below[last--] = '9';
    --below[last];
    ASSERT_TRUE(ConvertsLikeTheHost(below + "9999", exponent - 4));
  }
}

TEST(DecimalToSingle, PseudoRandomDecimalsMatchTheHost) {
  PatternSource source;
  for (int i = 0; i < 20000; ++i) {
    std::string mantissa;
    uint32_t length = 1 + source.Next32() % 25;
    for (uint32_t k = 0; k < length; ++k) mantissa += static_cast<char>('0' + source.Next32() % 10);
    // Exponents from -70 to 39 reach past both ends of the range, so zeros and refusals come up
    // among the ordinary results.
    int32_t exponent = static_cast<int32_t>(source.Next32() % 110) - 70;
    ASSERT_TRUE(ConvertsLikeTheHost(mantissa, exponent));
  }
}

TEST(DecimalToSingle, DroppedDigitsBreakTiesUpward) {
  // Exactly half the smallest subnormal goes to zero (even); anything more
  // goes to the smallest subnormal.
  int32_t exponent = 0;
  // 2^-150, which a double holds exactly; the smallest subnormal is 2^-149.
  std::string half = ExactDigits(std::ldexp(1.0, -150), exponent);
  DecimalCase decimal = DecimalFromText(half, exponent);
  auto convert = [&](const std::vector<uint8_t>& digits, int32_t power, bool truncated) {
    // Starts from bits that no check expects, so a result left unwritten is noticed.
    Single result = Single::FromBits(0x12345678u);
    EXPECT_TRUE(TryDecimalToSingle(false, digits.data(), static_cast<uint16_t>(digits.size()),
                                   power, truncated, result));
    return result.Bits();
  };
  EXPECT_EQ(convert(decimal.digits, exponent, false), 0u);
  // `truncated` says that something other than zero followed the digits given, so the tie is none
  // and goes up to the smallest subnormal.
  EXPECT_EQ(convert(decimal.digits, exponent, true), 1u);
  // The same through a non-zero digit far past the kept ones.
  std::vector<uint8_t> longer = decimal.digits;
  // 300 zeros and a 3 make 301 more digits, hence the exponent lower by 301.
  longer.resize(longer.size() + 300, 0);
  longer.push_back(3);
  EXPECT_EQ(convert(longer, exponent - 301, false), 1u);
  // The dropped digits lie below every digit given, zeros included.
  EXPECT_EQ(convert({1, 0, 0, 0}, -3, true), std::bit_cast<uint32_t>(1.0f));
  // 16777217.00 and a little more is above the tie, so it goes up; without the flag it would go to
  // the even 16777216.
  EXPECT_EQ(convert({1, 6, 7, 7, 7, 2, 1, 7, 0, 0}, -2, true),
            std::bit_cast<uint32_t>(16777218.0f));
  // Leading zeros do not count as digits.
  std::vector<uint8_t> padded(500, 0);
  padded.push_back(1);
  padded.push_back(5);
  // 500 zeros, then 1 and 5 with exponent -1: still 1.5.
  EXPECT_EQ(convert(padded, -1, false), std::bit_cast<uint32_t>(1.5f));
}

// Adding a digit count to the largest exponent, or taking from the smallest, would overflow 32
// bits. A zero fits whatever its exponent.
TEST(DecimalToSingle, ExtremeExponentsAreBounded) {
  const uint8_t one[] = {1};
  const uint8_t zero[] = {0};
  Single result;
  EXPECT_FALSE(TryDecimalToSingle(false, one, 1, INT32_MAX, false, result));
  EXPECT_TRUE(TryDecimalToSingle(true, one, 1, INT32_MIN, false, result));
  EXPECT_EQ(result.Bits(), 0x80000000u);
  EXPECT_TRUE(TryDecimalToSingle(false, zero, 1, INT32_MAX, false, result));
  EXPECT_EQ(result.Bits(), 0u);
}

// ---- Single to decimal digits ------------------------------------------------

TEST(SignificantDigits, AreTheExactExpansion) {
  PatternSource source;
  for (int i = 0; i < 5000; ++i) {
    uint32_t bits = source.Pattern() & 0x7FFFFFFFu;
    // Zero has no significant digits, and infinities and NaNs have no expansion.
    if (bits == 0 || bits >= 0x7F800000u) continue;
    int32_t exponent = 0;
    std::string exact = ExactDigits(std::bit_cast<float>(bits), exponent);
    for (uint8_t wanted : {uint8_t{1}, uint8_t{8}, uint8_t{40}}) {
      uint8_t digits[40];
      int16_t decimalExponent = 0;
      // Starts true so that an answer of false has to be written.
      bool moreNonZero = true;
      SignificantDigits(Single::FromBits(bits), digits, wanted, decimalExponent, moreNonZero);
      std::string got;
      for (uint8_t k = 0; k < wanted; ++k) got += static_cast<char>('0' + digits[k]);
      // The digits are cut off, not rounded, and filled up with zeros when the expansion is
      // shorter.
      std::string expected = exact.substr(0, wanted);
      expected.resize(wanted, '0');
      ASSERT_EQ(got, expected) << std::hex << bits;
      // The point stands before the first digit: 2.5 is "25" with exponent -1, so the result is -1
      // + 2 = 1, for 0.25 times 10^1.
      ASSERT_EQ(decimalExponent, exponent + static_cast<int32_t>(exact.size())) << std::hex << bits;
      // The exact digits do not end in a zero, so a longer expansion means that something other
      // than zero was cut off.
      ASSERT_EQ(moreNonZero, exact.size() > wanted) << std::hex << bits;
    }
  }
}

}  // namespace
