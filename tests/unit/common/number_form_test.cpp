/*
 * Checks how numbers become text, for singles, integers and hexadecimal. StringNumberForm gives a
 * sign place and the digits, NumberForm adds a blank behind them, and TrimmedNumber drops the
 * blank that stands for a plus. Each test walks a table of values and expected texts, turning a
 * float literal into a Single by its bits and the resulting Text into a std::string for the
 * comparison. No simulated machine is started, since nothing is printed.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

#include "common/console.h"
#include "unit/common/host_float.h"

namespace {

std::string AsString(const Text& text) {
  // Text carries its own length, so the copy does not depend on a terminating zero.
  return std::string(reinterpret_cast<const char*>(text.Bytes()), text.Length());
}

struct SingleFormCase {
  float value;
  const char* text;
};

TEST(NumberForm, SinglesShowAtMostSevenDigits) {
  // The plain form is used while the number fits in seven digits, counting the zeros right after
  // the point. 0.0000001 needs seven places and stays plain, but 0.00000015 needs eight and
  // becomes 1.5E-07. Likewise 9999999 is plain and 10000000 is 1E+07. No zero is written before
  // the point, and a negative zero loses its sign.
  const SingleFormCase cases[] = {
      {1.2f, " 1.2"},
      {2.0f, " 2"},
      {0.5f, " .5"},
      {1024.0f, " 1024"},
      {1234567.0f, " 1234567"},
      {12345678.0f, " 1.234568E+07"},
      {10000000.0f, " 1E+07"},
      {0.01234567f, " 1.234567E-02"},
      {0.0000001f, " .0000001"},
      {0.00000015f, " 1.5E-07"},
      {0.0f, " 0"},
      {-0.0f, " 0"},
      {-5.0f, "-5"},
      {-1.2f, "-1.2"},
      {0.1f, " .1"},
      {123.456f, " 123.456"},
      {9999999.0f, " 9999999"},
      {99999990.0f, " 9.999999E+07"},
      {12345670.0f, " 1.234567E+07"},
      {0.00000012f, " 1.2E-07"},
      {0.000001234567f, " 1.234567E-06"},
      {0.0001f, " .0001"},
      {3.4028235e38f, " 3.402823E+38"},
      {1.0e38f, " 1E+38"},
      {1.0e-8f, " 1E-08"},
      {1.4e-45f, " 1.401298E-45"},
      {-2147483648.0f, "-2.147484E+09"},
      {32767.0f, " 32767"},
      {13.5f, " 13.5"},
  };
  for (const SingleFormCase& c : cases) {
    EXPECT_EQ(AsString(StringNumberForm(ToSingle(c.value))), c.text) << c.value;
  }
}

TEST(NumberForm, TheEighthDigitAloneDecidesTheRounding) {
  // The number is cut to eight digits and only the last of them is looked at. 0.01f begins
  // 99999997, so its 7 carries through the nines to .01, while 1234567.25 begins 12345672 and its
  // 2 is dropped.
  const SingleFormCase cases[] = {
      // An exact 5 in the eighth place goes up, also from an even seventh digit.
      {1234568.5f, " 1234569"},
      {1234567.5f, " 1234568"},
      {1234567.25f, " 1234567"},
      // The carry runs through every digit into a new leading one.
      {9999999.5f, " 1E+07"},
      {0.01f, " .01"},             // 0.0099999997764...
      {0.000001f, " .000001"},     // 0.00000099999999747...
      {999999.94f, " 999999.9"},   // 999999.9375: the eighth digit is 3
      {0.99999994f, " .9999999"},  // 0.999999940395...: the eighth digit is 4
      // 0.3f is 0.30000001192...: the 1 in the eighth place is dropped.
      {0.3f, " .3"},
      // 0.7f is 0.69999998807...: the 9 in the eighth place carries.
      {0.7f, " .7"},
  };
  for (const SingleFormCase& c : cases) {
    EXPECT_EQ(AsString(StringNumberForm(ToSingle(c.value))), c.text) << c.value;
  }
}

TEST(NumberForm, InfinityAndNaN) {
  EXPECT_EQ(AsString(StringNumberForm(ToSingle(INFINITY))), " INF");
  EXPECT_EQ(AsString(StringNumberForm(ToSingle(-INFINITY))), "-INF");
  // The sign bit of this NaN is set, but no minus is shown.
  EXPECT_EQ(AsString(StringNumberForm(Single::FromBits(0xFFC00000u))), " NAN");
}

TEST(NumberForm, Integers) {
  struct Case {
    int32_t value;
    const char* text;
  };
  // Integers keep all their digits, up to ten, and are not cut to seven as singles are.
  const Case cases[] = {
      {0, " 0"},
      {-5, "-5"},
      {7, " 7"},
      {32767, " 32767"},
      {-32768, "-32768"},
      {INT32_MAX, " 2147483647"},
      {INT32_MIN, "-2147483648"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AsString(StringNumberForm(c.value)), c.text);
    EXPECT_EQ(AsString(NumberForm(c.value)), std::string(c.text) + " ");
    // The comparison yields 1 or 0, which is the number of characters to skip: " 7" becomes "7",
    // while "-5" stays whole.
    EXPECT_EQ(AsString(TrimmedNumber(c.value)), std::string(c.text).substr(c.text[0] == ' '));
  }
}

TEST(NumberForm, SinglesAsPrintItemsAndTrimmed) {
  EXPECT_EQ(AsString(NumberForm(ToSingle(0.0f))), " 0 ");
  EXPECT_EQ(AsString(NumberForm(ToSingle(-5.0f))), "-5 ");
  EXPECT_EQ(AsString(NumberForm(ToSingle(1.2f))), " 1.2 ");
  EXPECT_EQ(AsString(TrimmedNumber(ToSingle(1024.0f))), "1024");
  EXPECT_EQ(AsString(TrimmedNumber(ToSingle(-0.5f))), "-.5");
  // Trimming takes only the leading blank; the exponent part stays as it is.
  EXPECT_EQ(AsString(TrimmedNumber(ToSingle(12345678.0f))), "1.234568E+07");
}

TEST(NumberForm, HexForm) {
  struct Case {
    int32_t value;
    const char* text;
  };
  // A negative value is shown as its full 32-bit two's complement pattern. -32768 therefore gives
  // FFFF8000 and is not shortened to 8000.
  const Case cases[] = {
      {0, "0"},
      {64, "40"},
      {65535, "FFFF"},
      {-1, "FFFFFFFF"},
      {255, "FF"},
      {0x101, "101"},
      {0x1234ABCD, "1234ABCD"},
      {INT32_MIN, "80000000"},
      {-32768, "FFFF8000"},
  };
  for (const Case& c : cases) EXPECT_EQ(AsString(HexForm(c.value)), c.text) << c.value;
}

}  // namespace
