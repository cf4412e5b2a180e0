/*
 * Feeds short texts to the number readers and checks every part of the answer they give: the
 * value, whether a number was found, whether it was too large, and how many characters it took. A
 * table row goes through MakeText into ReadNumber or ReadHexadecimal, which report a number that
 * is too large in their result. ReadDecimal returns a bare value and ends the program instead, so
 * its overflow test alone starts a simulated machine and a console; the other tests call the
 * readers directly.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

#include "common/console.h"
#include "common/exit_codes.h"  // OverflowExitCode
#include "tests/support/test_machine.h"

namespace {

// Appends byte by byte; the cast keeps a byte of 80h or more from becoming a negative number where
// char is signed.
Text MakeText(const std::string& bytes) {
  Text text;
  for (char c : bytes) text.Append(static_cast<uint8_t>(c));
  return text;
}

// A text and the reading it must give. Rows with `overflow` set hold 0 as `value`, which is then
// not compared.
struct ReadingCase {
  const char* text;
  float value;
  // Also true for a sign, a point or a "&" without digits, which reads as 0.
  bool found;
  bool overflow;
  // Characters taken from the start of the text, skipped leading blanks included: "  &H10" gives
  // 6. Blanks after the number are left: "12  " gives 2.
  uint16_t end;
};

void ExpectReadings(const ReadingCase* cases, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const ReadingCase& c = cases[i];
    SCOPED_TRACE(std::string("text \"") + c.text + "\"");
    NumberReading reading = ReadNumber(MakeText(c.text));
    EXPECT_EQ(reading.found, c.found);
    EXPECT_EQ(reading.overflow, c.overflow);
    EXPECT_EQ(reading.end, c.end);
    if (!c.overflow) {
      // Compared as floats, not as bits, so a zero of either sign passes where a row says 0.
      EXPECT_EQ(std::bit_cast<float>(reading.value.Bits()), c.value);
    }
  }
}

// Blanks, tabs and line ends between digits are skipped, so "12 34 abc" is 1234 and ends at 5,
// before the blank. A second point or a later sign ends the number: "1.2.3" is 1.2 and ends at 3.
TEST(ReadNumber, DecimalNumbers) {
  const ReadingCase cases[] = {
      {"18", 18, true, false, 2},
      {"1 8", 18, true, false, 3},
      {"12abc", 12, true, false, 2},
      {"12  ", 12, true, false, 2},
      {"18xyz", 18, true, false, 2},
      {"12 34 abc", 1234, true, false, 5},
      {"1\t2\n3\r4", 1234, true, false, 7},
      {" \t\n42", 42, true, false, 5},
      {"1 . 5", 1.5f, true, false, 5},
      {"- 5", -5, true, false, 3},
      {"+7", 7, true, false, 2},
      {"13.5", 13.5f, true, false, 4},
      {"0.1", 0.1f, true, false, 3},
      {".5", 0.5f, true, false, 2},
      {"5.", 5, true, false, 2},
      {"1.2.3", 1.2f, true, false, 3},
      {"1-2", 1, true, false, 1},
      {"000000000000000000000000013", 13, true, false, 27},
      {"16777217", 16777216, true, false, 8},  // a tie: to the even neighbour
      {"16777219", 16777220, true, false, 8},
      {"0.00000015", 0.00000015f, true, false, 10},
  };
  ExpectReadings(cases, std::size(cases));
}

// E and D mean the same in either case. The letter and its sign are taken even when no digits
// follow: "1E+" is 1 and ends at 3. Exponents too long for 32 bits must not wrap round, and a zero
// stays zero whatever its exponent.
TEST(ReadNumber, Exponents) {
  const ReadingCase cases[] = {
      {"1E3", 1000, true, false, 3},
      {"1D3", 1000, true, false, 3},
      {"1e3", 1000, true, false, 3},
      {"1d3", 1000, true, false, 3},
      {"2.5E-1", 0.25f, true, false, 6},
      {"1.5E+2", 150, true, false, 6},
      {"1 E 3", 1000, true, false, 5},
      {"1E 3 x", 1000, true, false, 4},
      {"1E", 1, true, false, 2},
      {"1E+", 1, true, false, 3},
      {"1EX", 1, true, false, 2},
      {"12E-3", 0.012f, true, false, 5},
      {"3.4028235E38", 3.4028235e38f, true, false, 12},
      {"1E-50", 0, true, false, 5},
      {"0E999999", 0, true, false, 8},
      {"1E-999999999999", 0, true, false, 15},
  };
  ExpectReadings(cases, std::size(cases));
}

// An overflowing number still counts as found and is taken to its end. &H100000000 and
// &40000000000 are both 2^32, one more than 32 bits hold.
TEST(ReadNumber, TooLargeForASingle) {
  const ReadingCase cases[] = {
      {"1E39", 0, true, true, 4},         {"-1E39", 0, true, true, 5},
      {"3.5E38", 0, true, true, 6},       {"1E999999999999", 0, true, true, 14},
      {"&H100000000", 0, true, true, 11}, {"&40000000000", 0, true, true, 12},
  };
  ExpectReadings(cases, std::size(cases));
  std::string manyDigits(200, '1');
  NumberReading reading = ReadNumber(MakeText(manyDigits));
  EXPECT_TRUE(reading.overflow);
  EXPECT_EQ(reading.end, 200);
}

TEST(ReadNumber, LongDigitStringsRoundOnce) {
  // 0.1 with two hundred more digits: still the single nearest to 0.1...
  std::string tenth = "0.1" + std::string(200, '0') + "1";
  EXPECT_EQ(std::bit_cast<float>(ReadNumber(MakeText(tenth)).value.Bits()), 0.1f);
  // 2^24 + 1 is a tie that goes down; any digit far behind it breaks the tie upward.
  std::string aboveTie = "16777217." + std::string(200, '0') + "1";
  EXPECT_EQ(std::bit_cast<float>(ReadNumber(MakeText(aboveTie)).value.Bits()), 16777218.0f);
  // Whole digits beyond the ones kept still count for the magnitude.
  std::string hundred = "1" + std::string(140, '0') + "E-138";
  EXPECT_EQ(std::bit_cast<float>(ReadNumber(MakeText(hundred)).value.Bits()), 100.0f);
  // This is 10^-61, far below the smallest subnormal (about 1.4E-45): too small gives zero and is
  // no overflow.
  std::string tiny = "0." + std::string(60, '0') + "1";
  NumberReading reading = ReadNumber(MakeText(tiny));
  EXPECT_FALSE(reading.overflow);
  EXPECT_EQ(reading.value.Bits(), 0u);
}

// When nothing is found `end` is 0, even if blanks were passed. A carriage return is skipped
// inside a number but not before one, so "\r42" finds nothing.
TEST(ReadNumber, NotANumber) {
  // A lone sign or point begins a number with no digits: 0.
  const ReadingCase cases[] = {
      {"abc", 0, false, false, 0},  {"", 0, false, false, 0},   {"   ", 0, false, false, 0},
      {"\r42", 0, false, false, 0}, {"E5", 0, false, false, 0}, {"+", 0, true, false, 1},
      {"-", 0, true, false, 1},     {".", 0, true, false, 1},   {"+abc", 0, true, false, 1},
      {"--5", 0, true, false, 1},
  };
  ExpectReadings(cases, std::size(cases));
}

// Values that fit 16 bits are signed 16-bit integers, larger ones signed 32-bit: &HFFFF is -1,
// &H10000 is 65536, &HFFFFFFFF is -1 again. Unlike decimal digits, these end at a blank: "&H1 0"
// is 1.
TEST(ReadNumber, HexadecimalAndOctal) {
  const ReadingCase cases[] = {
      {"&H10", 16, true, false, 4},
      {"&h1f", 31, true, false, 4},
      {"  &H10", 16, true, false, 6},
      {"&HFFFF", -1, true, false, 6},
      {"&H8000", -32768, true, false, 6},
      {"&H7FFF", 32767, true, false, 6},
      {"&H10000", 65536, true, false, 7},
      {"&HFFFFFFFF", -1, true, false, 10},
      {"&H80000000", -2147483648.0f, true, false, 10},
      {"&H000000000001", 1, true, false, 14},
      {"&H1 0", 1, true, false, 3},
      {"&HG", 0, true, false, 2},
      {"&H", 0, true, false, 2},
      {"&O17", 15, true, false, 4},
      {"&o17", 15, true, false, 4},
      {"&17", 15, true, false, 3},
      {"&O8", 0, true, false, 2},
      {"&", 0, true, false, 1},
      {"&177777", -1, true, false, 7},
      {"&37777777777", -1, true, false, 12},
  };
  ExpectReadings(cases, std::size(cases));
}

TEST(ReadDecimal, GivesTheValue) {
  EXPECT_EQ(std::bit_cast<float>(ReadDecimal(MakeText("1 8")).Bits()), 18.0f);
  EXPECT_EQ(std::bit_cast<float>(ReadDecimal(MakeText("abc")).Bits()), 0.0f);
}

TEST(ReadDecimal, StopsOnOverflow) {
  pcsim::StartBuiltinMachine("default");
  pcsim::UseStringConsole("");
  ClearScreen();
  pcsim::RunEnd end = pcsim::RunToEnd(ReadDecimal, MakeText("1E40"));
  EXPECT_EQ(end.way, pcsim::RunEnd::Exited);
  EXPECT_EQ(end.code, OverflowExitCode);
  // The first character is the form feed of the clear screen.
  EXPECT_EQ(pcsim::ConsoleOutput().substr(1), "Overflow\r\n");
}

// `digitCount` includes leading zeros but `tooLong` does not count them: "00000000FFFF" has 12
// digits and fits, "123456789" has 9 and does not.
struct HexCase {
  const char* text;
  int32_t value;
  bool found;
  bool tooLong;
  uint16_t digitCount;
};

// There is no prefix here and leading blanks are not skipped, so " 10" finds nothing. The sign
// follows the same 16-bit and 32-bit rule as "&H".
TEST(ReadHexadecimal, DigitsUpToTheFirstOtherCharacter) {
  const HexCase cases[] = {
      {"101", 257, true, false, 3},
      {"8000", -32768, true, false, 4},
      {"FFFF", -1, true, false, 4},
      {"ffff", -1, true, false, 4},
      {"7FFF", 32767, true, false, 4},
      {"1 0", 1, true, false, 1},
      {"101H", 257, true, false, 3},
      {"10000", 65536, true, false, 5},
      {"7FFFFFFF", INT32_MAX, true, false, 8},
      {"80000000", INT32_MIN, true, false, 8},
      {"FFFFFFFF", -1, true, false, 8},
      {"00000000FFFF", -1, true, false, 12},
      {"123456789", 0, true, true, 9},
      {"0", 0, true, false, 1},
      {"", 0, false, false, 0},
      {"G1", 0, false, false, 0},
      {" 10", 0, false, false, 0},
  };
  for (const HexCase& c : cases) {
    SCOPED_TRACE(std::string("text \"") + c.text + "\"");
    HexReading reading = ReadHexadecimal(MakeText(c.text));
    // Checked for every row, so a text that is too long or has no digits must give 0.
    EXPECT_EQ(reading.value, c.value);
    EXPECT_EQ(reading.found, c.found);
    EXPECT_EQ(reading.tooLong, c.tooLong);
    EXPECT_EQ(reading.digitCount, c.digitCount);
  }
}

}  // namespace
