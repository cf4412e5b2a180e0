#include <gtest/gtest.h>

#include "host_test_support.h"
#include "platform/host/hardware/memory.h"

namespace pcsim {
namespace {

// A far write wraps as the 8086 addresses it, and the clearing of a new
// machine reaches every byte it wrote.
TEST(FarBytes, WrapWithinTheSegmentAndAtOneMegabyteAndAreClearedAfter) {
  struct Case {
    const char* name;
    FarAddress start;
    uint32_t firstLinear;  // where the first byte lands
    uint32_t thirdLinear;  // where the third lands, past any wrap
  };
  const Case cases[] = {
      {"within the segment", {0x2000, 0xFFFE}, 0x2FFFE, 0x20000},
      {"at 1 MiB", {0xFFFF, 0x000E}, 0xFFFFE, 0x00000},
      {"no wrap", {0x3000, 0x0100}, 0x30100, 0x30102},
  };
  const std::vector<uint8_t> bytes = {1, 2, 3, 4};
  for (const Case& c : cases) {
    StartBuiltinMachine("vga");
    WriteFarBytes(c.start, bytes);
    EXPECT_EQ(Bytes(c.firstLinear, 2), (std::vector<uint8_t>{1, 2})) << c.name;
    EXPECT_EQ(Bytes(c.thirdLinear, 2), (std::vector<uint8_t>{3, 4})) << c.name;
    FillFarBytes(FarAddress{c.start.segment, static_cast<uint16_t>(c.start.offset + 1)}, 2, 9);
    EXPECT_EQ(Bytes(c.firstLinear, 2), (std::vector<uint8_t>{1, 9})) << c.name;
    EXPECT_EQ(MemoryByte(c.thirdLinear), 9) << c.name;
    StartBuiltinMachine("vga");
    EXPECT_EQ(Bytes(c.firstLinear, 2), (std::vector<uint8_t>{0, 0})) << c.name;
    EXPECT_EQ(Bytes(c.thirdLinear, 2), (std::vector<uint8_t>{0, 0})) << c.name;
  }
}

}  // namespace
}  // namespace pcsim
