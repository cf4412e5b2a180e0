/*
 * Checks how an interrupt call passes from the caller's registers to the simulated machine and
 * back. Each test starts a named machine, issues calls, and then compares the output registers,
 * the call log or memory with what went in. The log shows what the machine received after segments
 * and flags were adjusted, which the caller's own record does not. The parameterized test at the
 * end covers calls that no handler answers.
 */
#include <gtest/gtest.h>

#include "host_test_support.h"
#include "support/case_names.h"

namespace pcsim {
namespace {

// Order counts as well as content: bytes 1, 2 give 1 * 31 + 2 = 33, while 2, 1 give 63. Unsigned
// overflow simply wraps, and as 31 is odd, a change to a single byte still changes the sum.
uint64_t MemorySum() {
  uint64_t sum = 0;
  for (uint32_t linear = 0; linear < (1u << 20); ++linear) sum = sum * 31 + MemoryByte(linear);
  return sum;
}

TEST(CallInterruptRules, NumberAbove255IssuesNothing) {
  StartBuiltinMachine("default");
  RegisterSet in;
  in.ax = 0x4F00;
  RegisterSet out;
  out.ax = 0x7777;
  for (int16_t number : {int16_t{0x100}, int16_t{0x110}, int16_t{-1}, int16_t{-32768}}) {
    // CallInterrupt writes -1 into its number argument, so it gets a copy. Cut to a byte, 110h
    // would be 10h, the video vector.
    int16_t asked = number;
    CallInterrupt(asked, in, out);
    EXPECT_EQ(asked, -1);
    EXPECT_EQ(out.ax, 0x7777);
  }
  EXPECT_TRUE(CallLog().empty());
}

TEST(CallInterruptRules, SegmentsFFFFhAreTheProgramsAndFlagsAreMasked) {
  StartBuiltinMachine("vga");
  RegisterSet in;
  in.ax = 0x1234;
  in.ds = 0xFFFF;
  in.es = 0xFFFF;
  in.flags = 0xFFFF;
  RegisterSet out;
  int16_t number = 0x10;
  CallInterrupt(number, in, out);
  EXPECT_EQ(number, 0x10);
  ASSERT_EQ(CallLog().size(), 1u);
  const CallRecord& call = CallLog()[0];
  EXPECT_EQ(call.vector, 0x10);
  EXPECT_EQ(call.in.ds, 0x1000);
  EXPECT_EQ(call.in.es, 0x1000);
  // FFFFh masked with 0FD5h loses bits 1, 3, 5 and 12 to 15.
  EXPECT_EQ(call.in.flags, 0x0FD5);
  EXPECT_TRUE(SameRegisters(call.out, call.in));
  EXPECT_TRUE(SameRegisters(out, call.in));
  // The caller's record is as it was, so the same call can be repeated.
  EXPECT_EQ(in.ds, 0xFFFF);
  EXPECT_EQ(in.flags, 0xFFFF);
  // Zero is a real segment and passes unchanged; only FFFFh is replaced.
  in.ds = 0x0000;
  in.es = 0x2000;
  CallInterrupt(number, in, out);
  EXPECT_EQ(CallLog()[1].in.ds, 0x0000);
  EXPECT_EQ(CallLog()[1].in.es, 0x2000);
}

TEST(CallInterruptRules, OneRecordCanBeBothInputAndOutput) {
  StartBuiltinMachine("video7");
  RegisterSet registers;
  registers.ax = 0x6F04;
  CallVideoBios(registers, registers);
  EXPECT_EQ(registers.ax, 0x0003);
  EXPECT_EQ(registers.bx, 80);
  // The log still holds the request, although the results have overwritten the same record.
  EXPECT_EQ(CallLog()[0].in.ax, 0x6F04);
}

TEST(CallInterruptRules, NamedFormsUseTheirVectors) {
  StartBuiltinMachine("vga");
  RegisterSet in;
  RegisterSet out;
  in.ax = 0x0900;  // functions nobody answers
  CallVideoBios(in, out);
  CallKeyboardBios(in, out);
  CallDos(in, out);
  ASSERT_EQ(CallLog().size(), 3u);
  EXPECT_EQ(CallLog()[0].vector, 0x10);
  EXPECT_EQ(CallLog()[1].vector, 0x16);
  EXPECT_EQ(CallLog()[2].vector, 0x21);
  ClearCallLog();
  EXPECT_TRUE(CallLog().empty());
}

struct Unanswered {
  const char* machine;
  uint8_t vector;
  uint16_t ax;
};

class UnansweredCalls : public ::testing::TestWithParam<Unanswered> {};

TEST_P(UnansweredCalls, LeaveRegistersAndMemoryAsTheyWere) {
  StartBuiltinMachine(GetParam().machine);
  Fill(Linear(0x2000, 0), 512, 0xAA);
  SetBytes(Linear(0x2000, 0), TextBytes("VBE2"));
  // The sum is taken after the buffer is filled, so it covers the AAh bytes and the VBE2 tag that
  // ES and DS point to.
  uint64_t before = MemorySum();
  RegisterSet in;
  in.ax = GetParam().ax;
  in.bx = 0x0105;
  in.cx = 0x0101;
  in.dx = 0x0002;
  in.es = 0x2000;
  in.ds = 0x2000;
  in.flags = 0x0001;
  EXPECT_TRUE(SameRegisters(Raise(GetParam().vector, in), in));
  EXPECT_EQ(MemorySum(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Calls, UnansweredCalls,
    ::testing::Values(Unanswered{"default", 0x13, 0x4F00}, Unanswered{"default", 0x00, 0x0000},
                      Unanswered{"default", 0xFF, 0x0C0F}, Unanswered{"default", 0x10, 0x4F03},
                      Unanswered{"default", 0x10, 0x4F15}, Unanswered{"default", 0x10, 0x0013},
                      Unanswered{"vga", 0x10, 0x4F00}, Unanswered{"vga", 0x10, 0x4F01},
                      Unanswered{"video7", 0x10, 0x6F01}, Unanswered{"default", 0x16, 0x1000},
                      Unanswered{"default", 0x21, 0x0900}, Unanswered{"default", 0x21, 0x4C00},
                      Unanswered{"default", 0x21, 0x3F00}),
    [](const ::testing::TestParamInfo<Unanswered>& info) {
      // Test names must be unique within the suite, and it takes machine, vector and AX together
      // to tell these cases apart.
      return case_names::Words(info.param.machine) + "Int" + case_names::Hex(info.param.vector, 2) +
             "Ax" + case_names::Hex(info.param.ax, 4);
    });

}  // namespace
}  // namespace pcsim
