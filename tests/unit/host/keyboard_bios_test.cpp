/*
 * Drives the emulated BIOS keyboard buffer through interrupts and checks its contents from the
 * host side. Keystrokes go in through INT 16h function 05h, and the tests read them back as raw
 * words, as a printable report, or as an empty buffer after a DOS flush. The machine is shared
 * state, so each test starts one before it raises an interrupt.
 */
#include <gtest/gtest.h>

#include "host_test_support.h"
#include "platform/host/base/trace_switch.h"
#include "support/case_names.h"

namespace pcsim {
namespace {

// AL in the answer is the result, 0 for stored and 1 for a full buffer; AH and CX must come back
// as they were passed.
uint8_t Store(uint16_t keystroke) {
  RegisterSet in;
  in.ax = 0x0500;
  in.cx = keystroke;
  RegisterSet out = Raise(0x16, in);
  EXPECT_EQ(out.cx, keystroke);
  EXPECT_EQ(HighByte(out.ax), 0x05);
  return LowByte(out.ax);
}

struct Capacity {
  const char* profile;
  std::size_t slots;
};

class KeyboardBufferCapacity : public ::testing::TestWithParam<Capacity> {};

TEST_P(KeyboardBufferCapacity, AcceptsItsSlotsThenAnswersFull) {
  StartMachine(GetParam().profile);
  std::size_t slots = GetParam().slots;
  for (std::size_t i = 0; i < slots; ++i) {
    EXPECT_EQ(Store(static_cast<uint16_t>(0x1E41 + i)), 0) << i;
  }
  // A full buffer refuses the key and keeps what it has: with 15 slots the words stay 1E41h to
  // 1E4Fh.
  EXPECT_EQ(Store(0x1C0D), 1);
  EXPECT_EQ(Store(0x1C0D), 1);
  std::vector<uint16_t> words = KeyboardBufferWords();
  ASSERT_EQ(words.size(), slots);
  EXPECT_EQ(words.front(), 0x1E41);
  EXPECT_EQ(words.back(), 0x1E41 + slots - 1);
}

INSTANTIATE_TEST_SUITE_P(Slots, KeyboardBufferCapacity,
                         ::testing::Values(Capacity{"{}", 15},
                                           Capacity{R"({"keyboard_slots": 1})", 1},
                                           Capacity{R"({"keyboard_slots": 40})", 40}),
                         [](const ::testing::TestParamInfo<Capacity>& info) {
                           return "Slots" + std::to_string(info.param.slots);
                         });

TEST(KeyboardBufferReportTest, ShowsWhatTheCommandInterpreterWouldRead) {
  StartBuiltinMachine("default");
  EXPECT_EQ(KeyboardBufferReport(), "");
  // Each word is a scan code above a character, so 1F53h prints as S, while 3D00h has no character
  // and prints as its hex word.
  for (uint16_t word : {0x1F53, 0x1245, 0x1454, 0x3920, 0x3D00, 0x0F09, 0x1C0D}) Store(word);
  EXPECT_EQ(KeyboardBufferReport(), "SET <3D00><0F09><Enter>");
  // The keystroke words only in a trace.
  SetTracing(true);
  EXPECT_EQ(KeyboardBufferReport(), "SET <3D00><0F09><Enter> [1F53 1245 1454 3920 3D00 0F09 1C0D]");
  SetTracing(false);
}

// On a PC the DOS type-ahead is the BIOS keyboard buffer.
TEST(KeyboardBios, TheDosTypeAheadFlushEmptiesTheBuffer) {
  StartBuiltinMachine("default");
  UseStringConsole("k");
  Store(0x1E41);
  Store(0x1C0D);
  RegisterSet in;
  in.ax = 0x0C06;
  in.dx = 0x00FF;
  Raise(0x21, in);
  EXPECT_TRUE(KeyboardBufferWords().empty());
  EXPECT_EQ(ConsolePollByte(), 'k');  // piped keys are no type-ahead
}

TEST(KeyboardBios, OtherFunctionsAreNotAnswered) {
  StartBuiltinMachine("default");
  RegisterSet in;
  in.ax = 0x0000;
  in.cx = 0x1E41;
  // An unanswered function must leave the registers exactly as they were passed.
  EXPECT_TRUE(SameRegisters(Raise(0x16, in), in));
  in.ax = 0x1100;
  EXPECT_TRUE(SameRegisters(Raise(0x16, in), in));
  EXPECT_TRUE(KeyboardBufferWords().empty());
}

}  // namespace
}  // namespace pcsim
