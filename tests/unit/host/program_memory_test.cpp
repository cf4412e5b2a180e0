/*
 * Checks the simulated PC's 1 MiB memory as a DOS program meets it, and the text of the trace
 * lines. The machine is shared state that the helpers reach without a handle, so a test that
 * touches memory starts a built-in profile first, which also resets what an earlier test left.
 * Joining arguments and formatting a call record work on their inputs alone and need no machine.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "common/exit_codes.h"  // MachineFaultExitCode
#include "host_test_support.h"
#include "platform/host/host_program.h"
#include "platform/host/trace_lines.h"

namespace pcsim {
namespace {

TEST(CommandTail, LiesInTheProgramSegmentPrefix) {
  StartBuiltinMachine("default");
  EXPECT_EQ(ProgramSegmentPrefix(), 0x1000);
  EXPECT_EQ(ProgramDataSegment(), 0x1000);
  // Segment 1000h times 16 plus 80h is 10080h. An empty tail is still a count of 0 followed by a
  // carriage return, which the count leaves out.
  EXPECT_EQ(Bytes(0x10080, 2), (std::vector<uint8_t>{0, '\r'}));
  SetCommandTail(" 101h");
  EXPECT_EQ(Bytes(0x10080, 7), (std::vector<uint8_t>{5, ' ', '1', '0', '1', 'h', '\r'}));
  // The longest tail that fits: count, 126 characters and carriage return fill the 128 bytes from
  // 80h to FFh. One more character would push the return to 10100h, where the program's memory
  // begins.
  SetCommandTail(std::string(126, 'x'));
  EXPECT_EQ(MemoryByte(0x10080), 126);
  EXPECT_EQ(MemoryByte(0x100FF), '\r');
  EXPECT_THROW(SetCommandTail(std::string(127, 'x')), std::runtime_error);
}

TEST(CommandTail, JoinsTheArgumentsAsDosPassesThem) {
  const char* none[] = {"probex"};
  EXPECT_EQ(CommandTailOf(1, none), "");
  // Each argument gets one space before it and keeps its own trailing space.
  const char* trailing[] = {"probex", "101 "};
  EXPECT_EQ(CommandTailOf(2, trailing), " 101 ");
  const char* two[] = {"scrhunt", "1", "8"};
  EXPECT_EQ(CommandTailOf(3, two), " 1 8");
  const char* latin1[] = {"orva", "\xe9\xff"};
  EXPECT_EQ(CommandTailOf(2, latin1), " \xe9\xff");
}

TEST(RealModeArena, HandsOutZeroedParagraphsInRequestOrder) {
  StartBuiltinMachine("default");
  // Dirties the arena's first bytes, so the zeros found below must come from the reservation.
  Fill(0x14000, 0x100, 0xAA);
  FarAddress first = ReserveRealModeMemory(512);
  FarAddress second = ReserveRealModeMemory(3);
  FarAddress third = ReserveRealModeMemory(256);
  EXPECT_EQ(first.segment, 0x1000);
  EXPECT_EQ(first.offset, 0x4000);
  // 512 bytes move the offset by 200h; the 3 bytes then take a whole 16-byte paragraph, giving
  // 4210h.
  EXPECT_EQ(second.offset, 0x4200);
  EXPECT_EQ(third.offset, 0x4210);
  EXPECT_EQ(Bytes(0x14000, 0x100), std::vector<uint8_t>(0x100, 0));
  // A new machine starts the arena again, at the same addresses.
  StartBuiltinMachine("default");
  EXPECT_EQ(ReserveRealModeMemory(16).offset, 0x4000);
}

TEST(RealModeArena, StopsWhenTheSegmentIsUsedUp) {
  StartBuiltinMachine("default");
  EXPECT_EQ(ReserveRealModeMemory(0xB000).offset, 0x4000);
  // 4000h + B000h = F000h, and 1000h more ends exactly at the 64 KiB limit, so this request still
  // succeeds.
  EXPECT_EQ(ReserveRealModeMemory(0x1000).offset, 0xF000);
  RunEnd end = RunToEnd(ReserveRealModeMemory, 1);
  EXPECT_EQ(end.way, RunEnd::Stopped);
  EXPECT_EQ(end.code, MachineFaultExitCode);
  EXPECT_EQ(end.stop,
            "the program asked for 1 bytes of real-mode memory, but only 0 are left in its "
            "segment");
}

TEST(Trace, LinesShowEveryRegisterInHex) {
  CallRecord call;
  call.vector = 0x10;
  call.in.ax = 0x4F00;
  call.in.di = 0x4000;
  call.in.es = 0x1000;
  // Copying the input first leaves AX and the flags as the only differences between the two halves
  // of the line.
  call.out = call.in;
  call.out.ax = 0x004F;
  call.out.flags = 0x0ABC;
  EXPECT_EQ(CallTraceLine(call),
            "INT 10 AX=4F00 BX=0000 CX=0000 DX=0000 BP=0000 SI=0000 DI=4000 DS=0000 ES=1000 "
            "FL=0000 -> AX=004F BX=0000 CX=0000 DX=0000 BP=0000 SI=0000 DI=4000 DS=0000 "
            "ES=1000 FL=0ABC");
}

TEST(Trace, ExitLinesNameTheDisplayAndTheVideo7Mode) {
  StartBuiltinMachine("video7");
  EXPECT_EQ(ExitTraceLines(),
            "pcsim: display at exit: text 80x25\npcsim: video7 mode at exit: 03\n");
  StartBuiltinMachine("default");
  EXPECT_EQ(ExitTraceLines(), "pcsim: display at exit: text 80x25\n");
}

// A start clears only what was written since the last one: every byte
// written anywhere, the first and the last of the 1 MiB included, reads
// as 0 again, and so do the ROM items the previous profile placed.
TEST(Memory, ANewStartClearsEverythingWritten) {
  StartBuiltinMachine("default");
  for (uint32_t linear : {0u, 0x12345u, 0xFFFFFu}) SetMemoryByte(linear, 0x5A);
  // Without this check, the zeros expected after the second start would prove nothing.
  bool romPlaced = false;
  for (uint32_t linear = 0xC8000; linear < 0xC9000; ++linear) romPlaced |= MemoryByte(linear) != 0;
  ASSERT_TRUE(romPlaced);
  StartBuiltinMachine("vga");
  for (uint32_t linear : {0u, 0x12345u, 0xFFFFFu}) EXPECT_EQ(MemoryByte(linear), 0) << linear;
  for (uint32_t linear = 0xC8000; linear < 0xC9000; ++linear) {
    ASSERT_EQ(MemoryByte(linear), 0) << std::hex << linear;
  }
}

}  // namespace
}  // namespace pcsim
