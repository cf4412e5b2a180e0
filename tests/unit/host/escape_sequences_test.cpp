/*
 * Checks the decoding of terminal keys into PC scan codes, from the bytes that follow an Escape.
 * The table test asks two questions of the same string: whether it is complete, and which scan
 * code it gives. A sequence that names no PC key must therefore still count as complete. Two
 * further tests cover unfinished sequences and the Alt keys, which are looked up by one byte.
 */
#include "platform/host/console/escape_sequences.h"
#include "support/case_names.h"

#include <gtest/gtest.h>

#include <utility>

namespace pcsim {
namespace {

struct Sequence {
  // The Escape byte itself is left out of the string.
  const char* afterEscape;
  int scanCode;  // -1: not a key of the PC
};

class EscapeSequences : public ::testing::TestWithParam<Sequence> {};

TEST_P(EscapeSequences, BecomeScanCodes) {
  std::string sequence = GetParam().afterEscape;
  EXPECT_TRUE(IsCompleteEscapeSequence(sequence));
  std::optional<uint8_t> scanCode = ScanCodeOfEscapeSequence(sequence);
  // Widening to int lets -1 stand for no scan code without clashing with a byte value.
  EXPECT_EQ(scanCode ? *scanCode : -1, GetParam().scanCode);
}

// The number after a semicolon does not change the key: "[1;5C" gives 4Dh as "[C" does. Terminals
// differ, so one key has several spellings, such as "OP" and "[[A" for 3Bh.
INSTANTIATE_TEST_SUITE_P(
    Keys, EscapeSequences,
    ::testing::Values(Sequence{"[A", 0x48}, Sequence{"[B", 0x50}, Sequence{"[D", 0x4B},
                      Sequence{"[C", 0x4D}, Sequence{"OA", 0x48}, Sequence{"[H", 0x47},
                      Sequence{"OF", 0x4F}, Sequence{"[1~", 0x47}, Sequence{"[4~", 0x4F},
                      Sequence{"[5~", 0x49}, Sequence{"[6~", 0x51}, Sequence{"[2~", 0x52},
                      Sequence{"[3~", 0x53}, Sequence{"OP", 0x3B}, Sequence{"OS", 0x3E},
                      Sequence{"[15~", 0x3F}, Sequence{"[17~", 0x40}, Sequence{"[21~", 0x44},
                      Sequence{"[23~", 0x85}, Sequence{"[24~", 0x86}, Sequence{"[[A", 0x3B},
                      Sequence{"[[E", 0x3F}, Sequence{"[1;5C", 0x4D}, Sequence{"[3;2~", 0x53},
                      Sequence{"[Z", -1}, Sequence{"[99~", -1}, Sequence{"[200~", -1},
                      Sequence{"Ox", -1}),
    [](const ::testing::TestParamInfo<Sequence>& info) {
      // GoogleTest takes letters, digits and underscores in a name, so "[1;5C" becomes
      // EscBracket1Semicolon5C.
      std::string name = "Esc";
      for (const char* c = info.param.afterEscape; *c != '\0'; ++c) {
        switch (*c) {
          case '[':
            name += "Bracket";
            break;
          case '~':
            name += "Tilde";
            break;
          case ';':
            name += "Semicolon";
            break;
          default:
            name += *c;
        }
      }
      return name;
    });

TEST(EscapeSequenceEnd, WaitsForTheFinalByte) {
  EXPECT_FALSE(IsCompleteEscapeSequence(""));
  EXPECT_FALSE(IsCompleteEscapeSequence("["));
  EXPECT_FALSE(IsCompleteEscapeSequence("[1"));
  EXPECT_FALSE(IsCompleteEscapeSequence("[1;5"));
  // A second bracket is no final byte here, or "[[A" would be cut before its letter.
  EXPECT_FALSE(IsCompleteEscapeSequence("[["));
  EXPECT_FALSE(IsCompleteEscapeSequence("O"));
  EXPECT_TRUE(IsCompleteEscapeSequence("[1;5A"));
}

// Alt with a key, as DOS reports it: the letters by their place on the
// keyboard (Q 10h, A 1Eh, Z 2Ch), the digits 78h-81h.
TEST(AltKeys, HaveTheirScanCodes) {
  // The digits run from 1, so 9 is 78h + 8 = 80h and 0 follows it at 81h.
  const std::pair<uint8_t, int> keys[] = {{'y', 0x15}, {'Y', 0x15},  {'q', 0x10}, {'p', 0x19},
                                          {'a', 0x1E}, {'l', 0x26},  {'z', 0x2C}, {'m', 0x32},
                                          {'n', 0x31}, {'1', 0x78},  {'9', 0x80}, {'0', 0x81},
                                          {'=', 0x83}, {'\r', 0x1C}, {'?', -1},   {0x01, -1}};
  for (const auto& [key, scanCode] : keys) {
    std::optional<uint8_t> found = ScanCodeOfAltKey(key);
    // As a plain uint8_t the key would print as a character.
    EXPECT_EQ(found ? *found : -1, scanCode) << "Alt with " << int{key};
  }
}

}  // namespace
}  // namespace pcsim
