/*
 * Checks how VBE version numbers, BIOS texts, mode lists and signatures are interpreted. The
 * version, marker and standard-mode tests only compute. The others start the simulated "vga"
 * machine first, and two of them place bytes at linear addresses, segment times 16 plus offset,
 * then read them back through a segment and an offset.
 */
#include <gtest/gtest.h>

#include <vector>

#include "common/buffer.h"
#include "common/vbe.h"
#include "common/vbe_blocks.h"
#include "tests/support/test_machine.h"

namespace {

TEST(VbeVersionNumber, DividesTheMinorByteBelowOne) {
  struct Case {
    uint8_t major, minor;
    uint32_t bits;  // the single expected
  };
  const Case cases[] = {
      {2, 0, 0x40000000u},                          // 2
      {1, 2, 0x3F99999Au},                          // 1.2, exactly the constant
      {1, 1, 0x3F8CCCCDu},                          // 1.1
      {1, 10, 0x3F8CCCCDu},                         // 0.1 after two divisions
      {1, 16, 0x3F947AE1u},                         // 1.16
      {0, 0, 0x00000000u},  {3, 255, 0x405051ECu},  // 255 / 10 / 10 / 10 = .255
  };
  for (const Case& c : cases) {
    // Comparing bits makes a result that is off by one rounding step fail.
    EXPECT_EQ(VbeVersionNumber(c.major, c.minor).Bits(), c.bits)
        << int(c.major) << "." << int(c.minor);
  }
  EXPECT_FALSE(VbeVersionNumber(1, 2) < VbeVersionOnePointTwo);
  EXPECT_TRUE(VbeVersionNumber(1, 1) < VbeVersionOnePointTwo);
  // Minor 19 counts as .19, so 1.19 is older than 1.2 although 19 is more than 2.
  EXPECT_TRUE(VbeVersionNumber(1, 19) < VbeVersionOnePointTwo);
}

TEST(IsOlderThanVbe12, AgreesWithTheVersionNumberForEveryPairOfBytes) {
  for (int major = 0; major <= 255; ++major) {
    for (int minor = 0; minor <= 255; ++minor) {
      bool expected = VbeVersionNumber(static_cast<uint8_t>(major), static_cast<uint8_t>(minor)) <
                      VbeVersionOnePointTwo;
      ASSERT_EQ(IsOlderThanVbe12(static_cast<uint8_t>(major), static_cast<uint8_t>(minor)),
                expected)
          << major << "." << minor;
    }
  }
  // 199 becomes .199, just under .2, while 20 becomes .2 and so equals 1.2, which is not older.
  EXPECT_TRUE(IsOlderThanVbe12(1, 199));
  EXPECT_FALSE(IsOlderThanVbe12(1, 20));
}

// "UNIVERSAL VESA" is exactly 14 characters, so text after it does not matter, and one character
// less is no marker.
TEST(UnivbeMarker, LeadingBlanksGoThenFourteenCharactersUpperCased) {
  EXPECT_TRUE(MarksUnivbe(UnivbeMarker("  Universal VESA VBE 5.3")));
  EXPECT_TRUE(MarksUnivbe(UnivbeMarker("UNIVERSAL VESA")));
  EXPECT_FALSE(MarksUnivbe(UnivbeMarker("UNIVERSAL VES")));
  EXPECT_FALSE(MarksUnivbe(UnivbeMarker("\tUNIVERSAL VESA")));  // a tab is no blank
}

TEST(ReadBiosText, EndsAtZeroCapacityOrTheSegmentEnd) {
  pcsim::StartBuiltinMachine("vga");
  auto put = [](uint32_t linear, const std::string& bytes) {
    for (size_t i = 0; i < bytes.size(); ++i) {
      pcsim::SetMemoryByte(linear + static_cast<uint32_t>(i), static_cast<uint8_t>(bytes[i]));
    }
  };
  // The explicit length 8 carries the zero byte and "rest" into memory; without it the string
  // would end at "OEM".
  put(0xC0000, std::string("OEM\0rest", 8));
  EXPECT_TRUE(ReadBiosText({0xC000, 0x0000}) == Text("OEM"));

  // No zero byte before the segment's last byte: the text stops there and
  // does not wrap to offset 0.
  put(0xD0000, "wrapped");
  put(0xD0000 + 0xFFFD, "abc");
  EXPECT_TRUE(ReadBiosText({0xD000, 0xFFFD}) == Text("abc"));

  // The run has no zero byte and must be at least Text::Capacity long, so that the capacity is
  // what ends the text.
  put(0xE0000, std::string(2000, 'z'));
  EXPECT_EQ(ReadBiosText({0xE000, 0}).Length(), Text::Capacity);
}

// The walk every program makes of a mode list: to FFFFh, wrapping within
// the segment, and for 8000h words at most.
TEST(ModeListReader, EndsAtFfffhWrapsInItsSegmentAndStopsAfterARound) {
  pcsim::StartBuiltinMachine("vga");
  auto putWord = [](uint32_t linear, uint16_t word) {
    pcsim::SetMemoryByte(linear, static_cast<uint8_t>(word & 0xFF));
    pcsim::SetMemoryByte(linear + 1, static_cast<uint8_t>(word >> 8));
  };
  auto readAll = [](FarAddress list, uint16_t most, bool& ended) {
    ModeListReader reader(list, most);
    std::vector<uint16_t> modes;
    uint16_t mode = 0;
    while (reader.Next(mode)) modes.push_back(mode);
    // Taken before the extra call below, so it tells how the walk itself ended.
    ended = reader.Ended();
    EXPECT_FALSE(reader.Next(mode));  // stays ended
    return modes;
  };
  bool ended = false;

  putWord(0xC0000, 0x101);
  putWord(0xC0002, 0x8000);
  putWord(0xC0004, 0xFFFF);
  EXPECT_EQ(readAll({0xC000, 0}, 0x8000, ended), (std::vector<uint16_t>{0x101, 0x8000}));
  EXPECT_TRUE(ended);
  // Both modes fit the bound of 2, but the third word, FFFFh, is not reached, so the list does not
  // count as ended.
  EXPECT_EQ(readAll({0xC000, 0}, 2, ended), (std::vector<uint16_t>{0x101, 0x8000}));
  EXPECT_FALSE(ended);  // the bound came before FFFFh

  // From the segment's last word on to its first.
  putWord(0xD0000 + 0xFFFE, 0x105);
  putWord(0xD0000, 0x107);
  putWord(0xD0002, 0xFFFF);
  EXPECT_EQ(readAll({0xD000, 0xFFFE}, 0x8000, ended), (std::vector<uint16_t>{0x105, 0x107}));
  EXPECT_TRUE(ended);

  // A segment without FFFFh is read once round, every word once.
  for (uint32_t at = 0; at < 0x10000; at += 2) putWord(0xE0000 + at, 0x100);
  // 8000h words of two bytes make 10000h bytes, so a walk from offset 10h takes its last word at
  // 0Eh.
  EXPECT_EQ(readAll({0xE000, 0x10}, MostModeListEntries, ended).size(), 0x8000u);
  EXPECT_FALSE(ended);
}

TEST(HoldsVesaSignature, OnlyTheExactFourBytes) {
  pcsim::StartBuiltinMachine("vga");
  RealModeBuffer buffer(controller_block::Bytes);
  // Only the first four bytes count, so the X after "VESA" changes nothing.
  for (const char* signature : {"VESA", "VESAX"}) {
    buffer.SetCharacters(0, signature);
    EXPECT_TRUE(HoldsVesaSignature(buffer)) << signature;
  }
  for (const char* signature : {"vesa", "VBE2", "VESB"}) {
    buffer.SetCharacters(0, signature);
    EXPECT_FALSE(HoldsVesaSignature(buffer)) << signature;
  }
}

TEST(IsDoubleScannedStandardMode, TheStandardModesOfTwoScanLinesARow) {
  std::vector<int32_t> doubled;
  // The range takes in negative numbers and VESA modes from 100h up, none of which may be
  // reported.
  for (int32_t mode = -2; mode <= 0x200; ++mode) {
    if (IsDoubleScannedStandardMode(mode)) doubled.push_back(mode);
  }
  EXPECT_EQ(doubled, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 0x0D, 0x0E, 0x13}));
}

}  // namespace
