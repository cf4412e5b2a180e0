#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

#include "common/console.h"
#include "host_test_support.h"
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

std::string StopMessage(void (*run)()) {
  try {
    run();
  } catch (const std::runtime_error& stop) {
    return stop.what();
  }
  return "(no stop)";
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
  EXPECT_EQ(StopMessage([] { ConsolePollByte(); }),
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
  EXPECT_EQ(StopMessage([] { ReadLine(); }),
            "input ended while the program was waiting for a line");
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

TEST_F(StringConsole, ExitProgramThrowsTheExitCodeWithTheOutputComplete) {
  UseStringConsole("");
  ConsoleWrite(reinterpret_cast<const uint8_t*>("bye"), 3);
  try {
    ExitProgram(4);
    FAIL() << "ExitProgram returned";
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.code, 4);
  }
  EXPECT_EQ("bye", ConsoleOutput());
}

// The stops pass through the common layer, which is built without
// exceptions: its frames must still unwind.
TEST_F(StringConsole, StopsUnwindThroughCodeBuiltWithoutExceptions) {
  UseStringConsole("");
  PrintPart("Half a line");
  try {
    StopOnOverflow();
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.code, OverflowExitCode);
  }
  EXPECT_EQ("Half a line\r\nOverflow\r\n", ConsoleOutput());

  UseStringConsole("");
  EXPECT_EQ(StopMessage([] { WaitForKey(); }),
            "input ended while the program was waiting for a key");
  UseStringConsole("x\r");
  EXPECT_EQ(StopMessage([] { AskInteger("MODE INTEGER", true); }),
            "input ended while the program was waiting for a line");
  EXPECT_EQ("MODE INTEGER? x\r\nRedo from start\r\nMODE INTEGER? ", ConsoleOutput());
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
