/*
 * Calls the 6Fxxh functions of int 10h and checks that their answers come from the machine's
 * profile and from the current mode. Function 6F05h changes that mode, and 6F04h and
 * Video7CurrentMode then report it, so the order of calls within a test matters.
 */
#include <gtest/gtest.h>

#include "host_test_support.h"

namespace pcsim {
namespace {

// CX starts nonzero, so a zero in the result was written by the BIOS.
RegisterSet Video7(uint16_t function, uint16_t bx = 0) {
  RegisterSet in;
  in.ax = function;
  in.bx = bx;
  in.cx = 0x1234;
  return Raise(0x10, in);
}

TEST(Video7Bios, AnswersFromTheProfile) {
  StartBuiltinMachine("video7");
  EXPECT_EQ(Video7(0x6F00).bx, 0x5637);
  RegisterSet memory = Video7(0x6F07, 0x9999);
  // AH carries the profile's memory value, 84h here, and AL is 6Fh.
  EXPECT_EQ(memory.ax, 0x846F);
  EXPECT_EQ(memory.bx, 0);
  EXPECT_EQ(memory.cx, 0);
  RegisterSet mode = Video7(0x6F04);
  EXPECT_EQ(mode.ax, 0x0003);
  // Text modes report columns and rows; mode 66h below reports pixels.
  EXPECT_EQ(mode.bx, 80);
  EXPECT_EQ(mode.cx, 25);

  Video7(0x6F05, 0x66);
  EXPECT_EQ(Video7CurrentMode(), 0x66);
  mode = Video7(0x6F04);
  EXPECT_EQ(mode.ax, 0x0066);
  EXPECT_EQ(mode.bx, 640);
  EXPECT_EQ(mode.cx, 400);
  // Modes the adapter does not list leave the mode in force.
  for (uint16_t unlisted : {0x65, 0x166, 0xFFFF}) {
    Video7(0x6F05, unlisted);
    EXPECT_EQ(Video7CurrentMode(), 0x66);
  }
  Video7(0x6F05, 0x03);
  EXPECT_EQ(Video7CurrentMode(), 0x03);
}

TEST(Video7Bios, ProfileSetsMemoryAndStartingMode) {
  StartMachine(R"({"video7": {"memory_config": "0x7f", "current_mode": "0x60",
                              "modes": {"0x60": {"x": 132, "y": 25}}}})");
  EXPECT_EQ(Video7(0x6F07).ax, 0x7F6F);
  RegisterSet mode = Video7(0x6F04);
  EXPECT_EQ(mode.ax, 0x0060);
  EXPECT_EQ(mode.bx, 132);
}

TEST(Video7Bios, AbsentAdapterChangesNoRegister) {
  StartBuiltinMachine("default");
  for (uint16_t function : {0x6F00, 0x6F04, 0x6F05, 0x6F07, 0x6F06}) {
    RegisterSet in;
    in.ax = function;
    in.bx = 0x66;
    EXPECT_TRUE(SameRegisters(Raise(0x10, in), in)) << std::hex << function;
  }
  EXPECT_EQ(Video7CurrentMode(), 0);
}

}  // namespace
}  // namespace pcsim
