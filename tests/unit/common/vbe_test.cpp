#include <gtest/gtest.h>

#include "common/vbe.h"
#include "platform/host/pcsim.h"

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
    EXPECT_EQ(VbeVersionNumber(c.major, c.minor).Bits(), c.bits)
        << int(c.major) << "." << int(c.minor);
  }
  EXPECT_FALSE(VbeVersionNumber(1, 2) < VbeVersionOnePointTwo);
  EXPECT_TRUE(VbeVersionNumber(1, 1) < VbeVersionOnePointTwo);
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
  EXPECT_TRUE(IsOlderThanVbe12(1, 199));
  EXPECT_FALSE(IsOlderThanVbe12(1, 20));
}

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
  put(0xC0000, std::string("OEM\0rest", 8));
  EXPECT_TRUE(ReadBiosText({0xC000, 0x0000}) == Text("OEM"));

  // No zero byte before the segment's last byte: the text stops there and
  // does not wrap to offset 0.
  put(0xD0000, "wrapped");
  put(0xD0000 + 0xFFFD, "abc");
  EXPECT_TRUE(ReadBiosText({0xD000, 0xFFFD}) == Text("abc"));

  put(0xE0000, std::string(2000, 'z'));
  EXPECT_EQ(ReadBiosText({0xE000, 0}).Length(), Text::Capacity);
}

}  // namespace
