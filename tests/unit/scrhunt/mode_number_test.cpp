// What a ZARDEX mode number stands for: the 256-colour test with its
// rounding, and the search target of each number.
#include <gtest/gtest.h>

#include <cstdint>

#include "common/exit_codes.h"  // OverflowExitCode
#include "common/program.h"
#include "scrhunt/is_two_fifty_six_color_number.h"
#include "scrhunt/set_search_target.h"
#include "tests/support/test_machine.h"

namespace {

// Feeds exact single-precision bit patterns to the two functions that interpret a mode number and
// checks that they treat fractions differently. IsTwoFiftySixColorNumber rounds to the nearest
// integer before it decides, so 13.5 counts as 14, while SetSearchTarget matches the unrounded
// value and gives 13.5 its default screen. The rounding can end the program, so those tests start
// a simulated machine first; the target test runs without one.
TEST(TwoFiftySixColorTest, HoldsForTheEvenNumbersFrom14To22) {
  struct Case {
    uint32_t bits;
    bool holds;
  };
  const Case cases[] = {
      {0x41500000u, false},  // 13
      {0x41600000u, true},   // 14
      {0x41700000u, false},  // 15
      {0x41800000u, true},   // 16
      {0x41880000u, false},  // 17
      {0x41900000u, true},   // 18
      {0x41A00000u, true},   // 20
      {0x41B00000u, true},   // 22
      {0x41B80000u, false},  // 23
      {0x41C00000u, false},  // 24
      {0x41533333u, false},  // 13.2: nearest 13
      {0x41580000u, true},   // 13.5: nearest 14
      {0x41680000u, true},   // 14.5: nearest 14 (halves go to even)
      {0x41766666u, false},  // 15.4: nearest 15
      {0x41780000u, true},   // 15.5: nearest 16
      {0x41B40000u, true},   // 22.5: nearest 22
      {0x41B5999Au, false},  // 22.7: nearest 23
      {0x00000000u, false},  // 0
      {0xC1900000u, false},  // -18
  };
  pcsim::StartMachine("{}");
  for (const Case& c : cases) {
    // Building the number from its bits keeps decimal conversion out of the test, so ties such as
    // 13.5 and 22.5 are exact.
    Single ModeNumber = Single::FromBits(c.bits);
    EXPECT_EQ(IsTwoFiftySixColorNumber(ModeNumber), c.holds) << std::hex << c.bits;
  }
}

// The rounding is done although the range already rules the number out.
TEST(TwoFiftySixColorTest, NearestIntegerBeyond16BitsStopsWithOverflow) {
  const uint32_t cases[] = {
      0x471C4000u,  // 40000
      0x46FFFF00u,  // 32767.5: rounds to 32768
      0xC7000100u,  // -32769
  };
  for (uint32_t bits : cases) {
    pcsim::StartMachine("{}");
    pcsim::UseStringConsole("");
    Single ModeNumber = Single::FromBits(bits);
    pcsim::RunEnd end = pcsim::RunToEnd(IsTwoFiftySixColorNumber, ModeNumber);
    EXPECT_EQ(end.way, pcsim::RunEnd::Exited) << std::hex << bits;
    EXPECT_EQ(end.code, OverflowExitCode) << std::hex << bits;
    EXPECT_EQ("Overflow\r\n", pcsim::ConsoleOutput());
  }
}

// A run in the same process as another (these tests, the fuzzing) starts at
// the first column, whatever line the one before left open.
TEST(ProgramEntry, StartsAtTheFirstColumnAfterARunLeftALineOpen) {
  pcsim::StartMachine("{}");
  pcsim::RunToEnd(RunScrhunt);  // the keys run out at the question
  ASSERT_EQ(pcsim::ConsoleOutput(), "MODE INTEGER?");
  pcsim::StartMachine("{}");
  pcsim::SetCommandTail(" 40000");
  pcsim::RunEnd end = pcsim::RunToEnd(RunScrhunt);
  EXPECT_EQ(end.code, OverflowExitCode);
  EXPECT_EQ(pcsim::ConsoleOutput(), "Overflow\r\n");
}

// These are the two ends of the range that still rounds. The function is called directly here
// because it must return false normally, not exit with code 6.
TEST(TwoFiftySixColorTest, LargestNumbersThatStillRound) {
  pcsim::StartMachine("{}");
  Single Highest = Single::FromBits(0x46FFFE00u);  // 32767
  Single Lowest = Single::FromBits(0xC7000000u);   // -32768
  EXPECT_FALSE(IsTwoFiftySixColorNumber(Highest));
  EXPECT_FALSE(IsTwoFiftySixColorNumber(Lowest));
}

TEST(SetSearchTarget, GivesEachNumbersScreen) {
  struct Case {
    uint32_t bits;
    int width, height, colors;
  };
  // The last row is one unit in the last place above 18. It gets the default screen and not 1024 x
  // 768 in 256 colours, which shows that the match is exact.
  const Case cases[] = {
      {0x41600000u, 640, 480, 256},    // 14
      {0x41700000u, 800, 600, 16},     // 15
      {0x41800000u, 800, 600, 256},    // 16
      {0x41880000u, 1024, 768, 16},    // 17
      {0x41900000u, 1024, 768, 256},   // 18
      {0x41980000u, 1280, 1024, 16},   // 19
      {0x41A00000u, 1280, 1024, 256},  // 20
      {0x41A80000u, 1600, 1200, 16},   // 21
      {0x41B00000u, 1600, 1200, 256},  // 22
      {0x41B80000u, 132, 25, 16},      // 23
      {0x41C00000u, 132, 43, 16},      // 24
      {0x41C80000u, 132, 50, 16},      // 25
      // Every other number: 800 x 600 in 16 colours.
      {0x41500000u, 800, 600, 16},  // 13
      {0x41D00000u, 800, 600, 16},  // 26
      {0x41580000u, 800, 600, 16},  // 13.5
      {0x3F800000u, 800, 600, 16},  // 1
      {0xC1900000u, 800, 600, 16},  // -18
      {0x00000000u, 800, 600, 16},  // 0
      {0x41900001u, 800, 600, 16},  // just above 18
  };
  for (const Case& c : cases) {
    Single ModeNumber = Single::FromBits(c.bits);
    Single Width, Height, Colors;
    SetSearchTarget(ModeNumber, Width, Height, Colors);
    EXPECT_EQ(Width, Single::FromInteger(c.width)) << std::hex << c.bits;
    EXPECT_EQ(Height, Single::FromInteger(c.height)) << std::hex << c.bits;
    EXPECT_EQ(Colors, Single::FromInteger(c.colors)) << std::hex << c.bits;
    // The number goes in beside three output arguments and must come back unchanged.
    EXPECT_EQ(ModeNumber, Single::FromBits(c.bits));
  }
}

}  // namespace
