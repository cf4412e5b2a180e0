#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "probex/bit_string.h"
#include "probex/color_count.h"
#include "probex/find_mode_in_list.h"
#include "probex/mode_argument.h"
#include "probex/report_mode.h"
#include "tests/support/test_machine.h"

namespace {

std::string AsString(const Text& text) {
  return std::string(reinterpret_cast<const char*>(text.Bytes()), text.Length());
}

TEST(BitString, GivesSixteenDigitsMostSignificantFirst) {
  struct Case {
    int32_t value;
    const char* digits;
  };
  const Case cases[] = {
      {0, "0000000000000000"},
      {1, "0000000000000001"},
      {0x1B, "0000000000011011"},
      {0x9F, "0000000010011111"},
      {0x8000, "1000000000000000"},
      {65535, "1111111111111111"},
      // A signed 16-bit value gives the digits of its unsigned form.
      {-1, "1111111111111111"},
      {-32768, "1000000000000000"},
      {-2, "1111111111111110"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AsString(BitString(c.value)), c.digits) << c.value;
  }
}

TEST(ModeArgument, DropsOneFinalH) {
  struct Case {
    const char* commandLine;
    const char* modeText;
    int16_t modeLength;
  };
  const Case cases[] = {
      {"", "", 0},         {"H", "H", 0},  // no mode: the text stays as it was
      {"101H", "101", 3},  {"101", "101", 3},
      {"101 ", "101 ", 4},  // the trailing blank stays; nothing is removed
      {"HH", "H", 1},      {"101H ", "101H ", 5},
  };
  for (const Case& c : cases) {
    ModeArgument mode = ReadModeArgument(c.commandLine);
    EXPECT_EQ(AsString(mode.ModeText), c.modeText) << c.commandLine;
    EXPECT_EQ(mode.ModeLength, c.modeLength) << c.commandLine;
    EXPECT_EQ(mode.IsGiven(), c.modeLength > 0) << c.commandLine;
  }
}

TEST(ColorText, PowersOfTwoAndTheOnesTooLargeToHold) {
  struct Case {
    uint8_t bits;
    int32_t count;
    const char* text;
  };
  const Case cases[] = {
      {0, 0, "0"},
      {1, 2, "2"},
      {8, 256, "256"},
      {15, 32768, "32768"},
      {16, 65536, "65536"},
      {24, 16777216, "16777216"},
      {30, 1073741824, "1073741824"},
      {31, -31, "2^31"},
      {32, -32, "2^32"},
      {255, -255, "2^255"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ColorCount(c.bits), c.count) << int(c.bits);
    EXPECT_EQ(AsString(ColorText(ColorCount(c.bits))), c.text) << int(c.bits);
  }
}

// A machine with a mode list of our own making at segment E000h.
class ModeListWalk : public ::testing::Test {
 protected:
  static constexpr uint16_t Segment = 0xE000;

  void SetUp() override { pcsim::StartBuiltinMachine("vga"); }

  void PutWord(uint16_t offset, uint16_t word) {
    pcsim::SetMemoryByte(Linear(offset), static_cast<uint8_t>(word & 0xFF));
    pcsim::SetMemoryByte(Linear(static_cast<uint16_t>(offset + 1)),
                         static_cast<uint8_t>(word >> 8));
  }
  // Offsets wrap within the segment, as the machine's do.
  static uint32_t Linear(uint16_t offset) { return uint32_t{Segment} * 16 + offset; }
};

TEST_F(ModeListWalk, StopsAtTheModeOrAtFFFF) {
  PutWord(0x100, 0x0101);
  PutWord(0x102, 0x0000);
  PutWord(0x104, 0xFFFF);
  PutWord(0x106, 0x0105);  // beyond the end: never reached
  EXPECT_TRUE(FindModeInList(0x101, Segment, 0x100));
  EXPECT_TRUE(FindModeInList(0, Segment, 0x100));
  EXPECT_FALSE(FindModeInList(0x105, Segment, 0x100));
  // FFFFh ends the list: it is never a mode, and neither is a negative value.
  EXPECT_FALSE(FindModeInList(0xFFFF, Segment, 0x100));
  EXPECT_FALSE(FindModeInList(-1, Segment, 0x100));
  // A value above FFFFh never matches by its low word.
  EXPECT_FALSE(FindModeInList(0x10101, Segment, 0x100));
}

TEST_F(ModeListWalk, NegativeValuesNeverMatchListedWords) {
  PutWord(0x200, 0x8101);
  PutWord(0x202, 0xFFFF);
  EXPECT_FALSE(FindModeInList(-32511, Segment, 0x200));  // 8101h as a signed word
  EXPECT_TRUE(FindModeInList(0x8101, Segment, 0x200));
}

TEST_F(ModeListWalk, WrapsWithinItsSegment) {
  // The third entry lies at offset 0000h, after the segment's last word.
  PutWord(0xFFFC, 0x0100);
  PutWord(0xFFFE, 0x0101);
  PutWord(0x0000, 0x0105);
  PutWord(0x0002, 0xFFFF);
  EXPECT_TRUE(FindModeInList(0x105, Segment, 0xFFFC));
  EXPECT_FALSE(FindModeInList(0x106, Segment, 0xFFFC));
  // From an odd offset the word at FFFFh is the bytes at FFFFh and 0000h.
  PutWord(0xFFFD, 0x0100);  // bytes FFFDh-FFFEh
  pcsim::SetMemoryByte(Linear(0xFFFF), 0x05);
  pcsim::SetMemoryByte(Linear(0x0000), 0x01);
  pcsim::SetMemoryByte(Linear(0x0001), 0xFF);
  pcsim::SetMemoryByte(Linear(0x0002), 0xFF);
  EXPECT_TRUE(FindModeInList(0x105, Segment, 0xFFFD));
}

TEST_F(ModeListWalk, ListsWithoutFFFFEndAfterOneRoundOfTheSegment) {
  for (uint32_t offset = 0; offset < 0x10000; offset += 2) {
    PutWord(static_cast<uint16_t>(offset), 0x0101);
  }
  EXPECT_TRUE(FindModeInList(0x101, Segment, 0x1234));
  EXPECT_FALSE(FindModeInList(0x105, Segment, 0x1234));
  EXPECT_FALSE(FindModeInList(0x105, Segment, 0x1235));
}

}  // namespace
