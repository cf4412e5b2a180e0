#include <fcntl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "common/console.h"
#include "common/exit_codes.h"  // OverflowExitCode, InputEndedExitCode
#include "host_test_support.h"
#include "platform/host/base/machine_stop.h"
#include "platform/host/console/console_screen.h"
#include "platform/host/console/cp437.h"

namespace pcsim {
namespace {

constexpr uint16_t ZeroFlag = 0x0040;

std::string ReadLine(uint16_t capacity = 255) {
  uint8_t bytes[255];
  uint16_t length = 0;
  ConsoleReadLine(bytes, capacity, length);
  return std::string(bytes, bytes + length);
}

std::string StopMessage(const RunEnd& end) {
  return end.way == RunEnd::Stopped ? end.stop : "(no stop)";
}

// A line read until the keys run out.
RunEnd ReadLineToEnd() {
  uint8_t bytes[255];
  uint16_t length = 0;
  return RunToEnd(ConsoleReadLine, bytes, 255, length);
}

class StringConsole : public ::testing::Test {
 protected:
  void SetUp() override { StartBuiltinMachine("default"); }
};

TEST_F(StringConsole, KeysArriveOneBytePerPollUntilTheyRunOut) {
  UseStringConsole(std::string("y\0H\x1b", 4));
  EXPECT_EQ(ConsolePollByte(), 'y');
  EXPECT_EQ(ConsolePollByte(), 0);
  EXPECT_EQ(ConsolePollByte(), 0x48);
  EXPECT_EQ(ConsolePollByte(), 0x1B);
  EXPECT_EQ(StopMessage(RunToEnd(ConsolePollByte)),
            "input ended while the program was waiting for a key");
}

TEST_F(StringConsole, LinesEndAtCrOrLfAndAreShownAsTyped) {
  UseStringConsole("12\r\n34\n\r\n56\rA7");
  EXPECT_EQ(ReadLine(), "12");
  EXPECT_EQ(ReadLine(), "34");
  EXPECT_EQ(ReadLine(), "");
  EXPECT_EQ(ReadLine(), "56");
  // A line end of CR alone leaves the next byte to whoever reads next.
  EXPECT_EQ(ConsolePollByte(), 'A');
  // The last line needs no line end.
  EXPECT_EQ(ReadLine(), "7");
  EXPECT_EQ("12\r\n34\r\n\r\n56\r\n7\r\n", ConsoleOutput());
  EXPECT_EQ(StopMessage(ReadLineToEnd()), "input ended while the program was waiting for a line");
}

TEST_F(StringConsole, ALineFeedAfterCrIsPartOfTheLineEndOnly) {
  UseStringConsole("1\r\n\n");
  EXPECT_EQ(ReadLine(), "1");
  EXPECT_EQ(ConsolePollByte(), '\n');
}

TEST_F(StringConsole, LongLinesKeepTheirFirstBytes) {
  UseStringConsole("abcdef\rg");
  EXPECT_EQ(ReadLine(3), "abc");
  EXPECT_EQ("abc\r\n", ConsoleOutput());
  EXPECT_EQ(ConsolePollByte(), 'g');
}

TEST_F(StringConsole, OutputIsWrittenAsItIs) {
  UseStringConsole("");
  const uint8_t text[] = {'A', 0x1B, '[', 0x07, 0xFF, 0x00};
  ConsoleWrite(text, sizeof text);
  ConsoleEndLine();
  ConsoleClearScreen();
  EXPECT_EQ(std::string("A\x1b[\x07\xff\0\r\n\x0c", 9), ConsoleOutput());
}

TEST_F(StringConsole, DirectConsoleOutputWritesTheBell) {
  UseStringConsole("");
  RegisterSet in;
  in.ax = 0x0600;
  in.dx = 0x0007;
  RegisterSet out = Raise(0x21, in);
  EXPECT_EQ(LowByte(out.ax), 0x07);
  EXPECT_EQ("\x07", ConsoleOutput());
  Beep();
  EXPECT_EQ("\x07\x07", ConsoleOutput());
}

TEST_F(StringConsole, DirectConsoleInputNeverTakesPipedKeys) {
  UseStringConsole("YN");
  RegisterSet in;
  in.ax = 0x0600;
  in.dx = 0x00FF;
  RegisterSet out = Raise(0x21, in);
  EXPECT_EQ(LowByte(out.ax), 0);
  EXPECT_NE(out.flags & ZeroFlag, 0);
  in.ax = 0x0C06;  // flush the type-ahead, then the same
  out = Raise(0x21, in);
  EXPECT_EQ(LowByte(out.ax), 0);
  EXPECT_NE(out.flags & ZeroFlag, 0);
  EXPECT_EQ(ConsolePollByte(), 'Y');
  EXPECT_EQ(ConsolePollByte(), 'N');
}

TEST_F(StringConsole, FlushThenReadFunctions) {
  UseStringConsole("ab12345\r");
  RegisterSet in;
  in.ax = 0x0C01;  // with echo
  EXPECT_EQ(LowByte(Raise(0x21, in).ax), 'a');
  in.ax = 0x0C08;  // without
  EXPECT_EQ(LowByte(Raise(0x21, in).ax), 'b');
  // Buffered input: room for 3 characters and the CR.
  SetMemoryByte(Linear(0x2000, 0x10), 4);
  in.ax = 0x0C0A;
  in.ds = 0x2000;
  in.dx = 0x0010;
  Raise(0x21, in);
  EXPECT_EQ(Bytes(Linear(0x2000, 0x10), 6), (std::vector<uint8_t>{4, 3, '1', '2', '3', '\r'}));
  EXPECT_EQ("a123\r\n", ConsoleOutput());
}

TEST_F(StringConsole, ExitProgramEndsTheRunWithTheOutputComplete) {
  UseStringConsole("");
  ConsoleWrite(reinterpret_cast<const uint8_t*>("bye"), 3);
  RunEnd end = RunToEnd(ExitProgram, 4);
  EXPECT_EQ(end.way, RunEnd::Exited);
  EXPECT_EQ(end.code, 4);
  EXPECT_EQ("bye", ConsoleOutput());
}

// The ends come back from inside the common layer, through its frames;
// the machine works on afterwards.
TEST_F(StringConsole, EndsComeBackFromInsideTheLogic) {
  UseStringConsole("");
  PrintPart("Half a line");
  RunEnd end = RunToEnd(StopOnOverflow);
  EXPECT_EQ(end.way, RunEnd::Exited);
  EXPECT_EQ(end.code, OverflowExitCode);
  EXPECT_EQ("Half a line\r\nOverflow\r\n", ConsoleOutput());

  UseStringConsole("");
  end = RunToEnd(WaitForKey);
  EXPECT_EQ(end.way, RunEnd::Stopped);
  EXPECT_EQ(end.code, InputEndedExitCode);
  EXPECT_EQ(end.stop, "input ended while the program was waiting for a key");
  UseStringConsole("x\r");
  EXPECT_EQ(StopMessage(RunToEnd(AskInteger, "MODE INTEGER", true)),
            "input ended while the program was waiting for a line");
  EXPECT_EQ("MODE INTEGER? x\r\nRedo from start\r\nMODE INTEGER? ", ConsoleOutput());
}

// A call that finds the keys run out ends the run before it returns: no
// echo, no record, registers untouched; a read of a line writes nothing.
TEST_F(StringConsole, AStopInsideACallEndsTheRunBeforeTheCallReturns) {
  UseStringConsole("");
  RegisterSet in;
  in.ax = 0x0100;  // read a key with echo
  RegisterSet out;
  out.ax = 0x1234;
  RunEnd end = RunToEnd(RaiseInterrupt, 0x21, in, out);
  EXPECT_EQ(end.way, RunEnd::Stopped);
  EXPECT_EQ(end.code, InputEndedExitCode);
  EXPECT_EQ(out.ax, 0x1234);
  EXPECT_EQ("", ConsoleOutput());
  EXPECT_TRUE(CallLog().empty());

  SetMemoryByte(Linear(0x2000, 0x10), 4);
  Fill(Linear(0x2000, 0x11), 5, 0xEE);
  in.ax = 0x0A00;  // buffered input
  in.ds = 0x2000;
  in.dx = 0x0010;
  end = RunToEnd(RaiseInterrupt, 0x21, in, out);
  EXPECT_EQ(end.stop, "input ended while the program was waiting for a line");
  EXPECT_EQ(Bytes(Linear(0x2000, 0x10), 6),
            (std::vector<uint8_t>{4, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE}));
  // The machine answers again once the run has ended.
  UseStringConsole("k");
  RegisterSet readKey;
  readKey.ax = 0x0800;
  EXPECT_EQ(LowByte(Raise(0x21, readKey).ax), 'k');
}

// An end is thrown past every frame to whoever started the run, here the
// test itself: nothing in the simulated PC takes it on the way.
TEST(StringConsoleOutsideARun, AnEndReachesWhoeverStartedTheRun) {
  try {
    ExitProgram(5);
  } catch (const RunEnded& end) {
    EXPECT_EQ(end.code, 5);
    EXPECT_EQ(end.stop, "");
  }
  StartBuiltinMachine("default");
  UseStringConsole("");
  try {
    ConsolePollByte();
    ADD_FAILURE() << "the keys ran out and the run went on";
  } catch (const RunEnded& end) {
    EXPECT_EQ(end.code, InputEndedExitCode);
    EXPECT_EQ(end.stop, "input ended while the program was waiting for a key");
  }
}

// Found by fuzzing: at the end of the process the string console's screen
// flushed what it still held into output that was already destroyed (a
// use after free that the sanitizers report at exit).
TEST(StringConsoleAtExit, OutputNotYetFlushedIsHarmless) {
  EXPECT_EXIT(
      {
        UseStringConsole("");
        const std::string flushed(40, 'x');  // too long to be kept inside the string itself
        ConsoleWrite(reinterpret_cast<const uint8_t*>(flushed.data()), 40);
        ConsoleOutput();
        ConsoleWrite(reinterpret_cast<const uint8_t*>("left over"), 9);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(TerminalScreen, ShowsGlyphsWrapsAt80AndActsOnTheBell) {
  std::string shown;
  {
    ConsoleScreen screen(true, &shown);
    const uint8_t text[] = {'A', 0x01, 0x1B, 0x7F, 0xB0, 0xE1, 0x00};
    screen.WriteText(text, sizeof text);
    screen.WriteCharacter(0x07);
    screen.WriteCharacter(0x1B);
    screen.EndLine();
    screen.Clear();
    screen.WriteText(std::vector<uint8_t>(81, 'x'));
  }
  EXPECT_EQ("A\u263A\u2190\u2302\u2591\u00DF \x07\u2190\r\n\x1b[2J\x1b[H" + std::string(80, 'x') +
                "\r\nx",
            shown);
}

// After a picture the terminal shows the text screen again as the program
// left it: the last 25 lines, glyphs and typed replies included, the cursor
// where it was.
TEST(TerminalScreen, RedrawsTheTextScreenAsItWas) {
  std::string shown;
  ConsoleScreen screen(true, &shown);
  for (int line = 1; line <= 30; ++line) {
    std::string text = "line " + std::to_string(line);
    screen.WriteText(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    screen.EndLine();
  }
  const uint8_t prompt[] = {0x10, 'Q', '?', ' '};
  screen.WriteText(prompt, sizeof prompt);
  for (uint8_t typed : {0x31, 0xC3, 0xA9, 0x39}) screen.EchoTyped(typed);  // 1, e acute, 9
  screen.EraseTyped();
  screen.Flush();
  shown.clear();
  screen.RedrawText();
  screen.Flush();
  std::string expected = "\x1b[0m\x1b[2J\x1b[H";
  for (int line = 7; line <= 30; ++line) expected += "line " + std::to_string(line) + "\r\n";
  EXPECT_EQ(expected + "\u25BAQ? 1\u00E9", shown);

  // A carriage return leaves the cursor inside the line.
  screen.WriteCharacter('\r');
  screen.WriteText(prompt, 2);
  screen.Flush();
  shown.clear();
  screen.RedrawText();
  screen.Flush();
  EXPECT_EQ(expected + "\u25BAQ? 1\u00E9\r\x1b[2C", shown);
}

// The terminal that shows the typist what goes into a file: a write to it
// that fails stops the machine as one to standard output does, naming the
// terminal, and nothing more is tried there.
TEST(MirroredScreen, AWriteToTheTerminalThatFailsStopsTheMachine) {
  std::string output;
  ConsoleScreen screen(false, &output);
  int full = open("/dev/full", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(full, 0);
  screen.SetMirror(std::make_unique<ConsoleScreen>(true, nullptr, full));
  const uint8_t text[] = {'o', 'k'};
  screen.WriteText(text, sizeof text);
  screen.Flush();
  EXPECT_EQ(screen.Fault(), "cannot write the terminal: No space left on device");
  const std::size_t tried = screen.Mirror()->BytesWritten();
  screen.WriteText(text, sizeof text);
  screen.Flush();
  EXPECT_EQ(screen.Mirror()->BytesWritten(), tried);  // not written again
  EXPECT_EQ(output, "okok");
}

TEST(Cp437, GlyphsOfTheWholeCodePage) {
  EXPECT_EQ(Cp437Glyph(0x00), " ");
  EXPECT_EQ(Cp437Glyph(0x03), "\u2665");
  EXPECT_EQ(Cp437Glyph(0x1F), "\u25BC");
  EXPECT_EQ(Cp437Glyph('~'), "~");
  EXPECT_EQ(Cp437Glyph(0x80), "\u00C7");
  EXPECT_EQ(Cp437Glyph(0x9E), "\u20A7");
  EXPECT_EQ(Cp437Glyph(0xC9), "\u2554");
  EXPECT_EQ(Cp437Glyph(0xFE), "\u25A0");
  EXPECT_EQ(Cp437Glyph(0xFF), "\u00A0");
}

}  // namespace
}  // namespace pcsim
