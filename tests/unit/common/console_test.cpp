// The console conventions as the programs see them, on the simulated PC's
// string console.
#include <gtest/gtest.h>

#include <string>

#include "common/console.h"
#include "common/exit_codes.h"  // OverflowExitCode, InterruptExitCode, InputEndedExitCode
#include "tests/support/test_machine.h"

namespace {

// A fresh machine and console; the clear screen puts the console's column
// back to 0 and its form feed is dropped from what the test sees.
void StartConsole(const std::string& keys = "") {
  // The machine is started before the console is attached, and ClearScreen comes last because its
  // form feed must be the first character of the output.
  pcsim::StartBuiltinMachine("default");
  pcsim::UseStringConsole(keys);
  ClearScreen();
}

std::string Output() {
  // Needs StartConsole first: the character cut off is the form feed, and substr(1) would throw on
  // an empty output.
  return pcsim::ConsoleOutput().substr(1);
}

TEST(LineFit, AThreeCharacterItemFitsAfter77ButNot78Characters) {
  struct Case {
    int before;
    std::string expected;
  };
  // A line holds 80 characters. 77 + 3 = 80 still fits, while 78 + 3 = 81 does not, so the line
  // break comes before the item and not inside it.
  const Case cases[] = {
      {77, std::string(77, 'x') + "abc\r\n"},
      {78, std::string(78, 'x') + "\r\nabc\r\n"},
  };
  for (const Case& c : cases) {
    StartConsole();
    PrintLine(std::string(c.before, 'x').c_str(), "abc");
    EXPECT_EQ(Output(), c.expected) << c.before << " characters before";
  }
}

TEST(LineFit, ItemsAtTheStartOfALineAreWrittenDirectlyAndWrap) {
  StartConsole();
  std::string longText(300, 'y');
  PrintPart(longText.c_str());
  // 300 characters from column 0 wrap three times: the column is now 60,
  // so a 21-character item no longer fits.
  EXPECT_EQ(CurrentColumn(), 60);
  // 60 + 21 = 81, one more than the line holds. The earlier wraps add no CR LF to the output; only
  // this item's break does.
  PrintLine("123456789012345678901");
  EXPECT_EQ(Output(), longText + "\r\n123456789012345678901\r\n");
}

TEST(LineFit, AnEmptyPrintIsAnEmptyLineAndEachItemIsJudgedAlone) {
  StartConsole();
  // The first item takes 20 columns, so 20 + 70 = 90 moves the second to a new line. The closing
  // "'." then ends at column 72 and stays beside it.
  PrintLine("Your OEM STRING is '", std::string(70, 'O').c_str(), "'.");
  PrintEmptyLine();
  // NumberForm puts a blank in front of a number that is not negative and one behind each number,
  // hence the two blanks between -5 and 0.
  PrintLine("A", NumberForm(int32_t{-5}), NumberForm(int32_t{0}), "B");
  EXPECT_EQ(Output(), "Your OEM STRING is '\r\n" + std::string(70, 'O') + "'.\r\n\r\nA-5  0 B\r\n");
}

TEST(Beep, GoesThroughDosDirectConsoleOutputWithOwnRegisters) {
  StartConsole();
  // Calls made while the console was set up would otherwise be counted among those of Beep.
  pcsim::ClearCallLog();
  Beep();
  ASSERT_EQ(pcsim::CallLog().size(), 1u);
  const pcsim::CallRecord& call = pcsim::CallLog()[0];
  EXPECT_EQ(call.vector, 0x21);
  // AH = 06h of interrupt 21h is direct console output, with the character in DL: 07h, the bell.
  EXPECT_EQ(call.in.ax >> 8, 0x06);
  EXPECT_EQ(call.in.dx & 0xFF, 0x07);
  EXPECT_EQ(Output(), "\a");
}

TEST(CommandLineText, DropsLeadingBlanksUpperCasesAndKeepsTheRest) {
  struct Case {
    std::string tail;
    std::string expected;
  };
  // Only leading blanks go. The blank after "101h" stays, as do the blank and the tab inside the
  // other tails.
  const Case cases[] = {
      {"", ""},
      {"  101h ", "101H "},
      {" 1 8", "1 8"},
      {" abc\txyz", "ABC\tXYZ"},
      {" \xe4q", "\xe4Q"},  // only a to z change
  };
  for (const Case& c : cases) {
    pcsim::StartBuiltinMachine("default");
    pcsim::SetCommandTail(c.tail);
    Text text = CommandLineText();
    // The string is built from the length and not from a terminator, so a stray zero byte in the
    // text would show up as a difference.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(text.Bytes()), text.Length()), c.expected)
        << "tail '" << c.tail << "'";
  }
}

TEST(CommandLineText, EndsAtAZeroByteInTheTail) {
  pcsim::StartBuiltinMachine("default");
  // The literal is split so that the zero is not read together with "34" as the octal escape \034.
  // The length 6 is given because the string would otherwise end at the zero.
  pcsim::SetCommandTail(
      std::string(" 12\0"
                  "34",
                  6));
  EXPECT_TRUE(CommandLineText() == Text("12"));
}

TEST(NumericQuestion, RedoesUntilOneNumberComes) {
  struct Case {
    std::string keys;
    int32_t value;
    std::string transcript;
  };
  // A reply must be a number as a whole: "12abc" and "1,2" are asked again although they begin
  // with one. Blanks between digits are skipped, so "1 8" is 18, and an empty reply counts as 0.
  // Either CR or LF ends a reply.
  const Case cases[] = {
      {"18\r", 18, "MODE INTEGER?18\r\n"},
      {"1 8\n", 18, "MODE INTEGER?1 8\r\n"},
      {"abc\n7\n", 7, "MODE INTEGER?abc\r\nRedo from start\r\nMODE INTEGER?7\r\n"},
      {"12abc\n1,2\n&H10\n", 16,
       "MODE INTEGER?12abc\r\nRedo from start\r\nMODE INTEGER?1,2\r\nRedo from start\r\n"
       "MODE INTEGER?&H10\r\n"},
      {"\n", 0, "MODE INTEGER?\r\n"},
  };
  for (const Case& c : cases) {
    StartConsole(c.keys);
    // With false the prompt is shown as it is; with true, as in the integer tests below, "? " is
    // added to it.
    Single value = AskSingle("MODE INTEGER?", false);
    EXPECT_TRUE(value == Single::FromInteger(c.value)) << c.keys;
    EXPECT_EQ(Output(), c.transcript) << c.keys;
  }
}

// A number too large for the single that receives it is the Overflow stop.
TEST(NumericQuestion, ReplyTooLargeForASingleStopsWithOverflow) {
  // Both first replies are well-formed numbers: 1e39 is above the largest single, about 3.4e38,
  // and nine hex digits exceed 32 bits. The "-3" behind them must stay unused, since the program
  // stops instead of asking again.
  for (const char* keys : {"1e39\n-3\n", "&H123456789\n-3\n"}) {
    StartConsole(keys);
    pcsim::RunEnd end = pcsim::RunToEnd(AskSingle, "MODE INTEGER?", false);
    EXPECT_EQ(end.way, pcsim::RunEnd::Exited) << keys;
    EXPECT_EQ(end.code, OverflowExitCode) << keys;
    // Takes the keys up to the first line feed, which is the part that gets echoed.
    std::string reply(keys, std::string(keys).find('\n'));
    EXPECT_EQ(Output(), "MODE INTEGER?" + reply + "\r\nOverflow\r\n") << keys;
  }
}

TEST(NumericQuestion, IntegerQuestionAddsTheQuestionMarkAndRefusesWhatDoesNotFit) {
  // 40000 is above 32767 and 1e39 is too large even for a single, yet both only lead to a new
  // question here, unlike in AskSingle. 1.5 is accepted and rounded to 2.
  StartConsole("40000\n1e39\n1.5\n");
  EXPECT_EQ(AskInteger("HARDWARE (1) OR BIOS (0)", true), 2);
  EXPECT_EQ(Output(),
            "HARDWARE (1) OR BIOS (0)? 40000\r\nRedo from start\r\n"
            "HARDWARE (1) OR BIOS (0)? 1e39\r\nRedo from start\r\n"
            "HARDWARE (1) OR BIOS (0)? 1.5\r\n");
}

TEST(NumericQuestion, TheRedoLineFollowsAPromptThatDidNotStartTheLine) {
  // The repeated question starts a new line and shows its own prompt only; "Ready. " was printed
  // by the caller and does not come back.
  StartConsole("x\n5\n");
  PrintPart("Ready. ");
  EXPECT_EQ(AskInteger("N", true), 5);
  EXPECT_EQ(Output(), "Ready. N? x\r\nRedo from start\r\nN? 5\r\n");
}

// Keys typed by a person: the reply is edited here, and the output (no
// terminal, so nothing is shown as it is typed) gets what the reply kept.
TEST(TypedReply, IsEditedKeyByKey) {
  struct Case {
    const char* name;
    std::string keys;
    std::string reply;  // as the transcript shows it
    Single value;
  };
  const std::string blanks(254, ' ');
  const Case cases[] = {
      {"BackspaceOnAnEmptyReplyDoesNothing", "\b5\b\b7\r", "7", Single::FromInteger(7)},
      {"DeleteRubsOutAsBackspaceDoes",
       "5\x7f"
       "8\r",
       "8", Single::FromInteger(8)},
      {"EscapeRubsOutTheWholeReply",
       "\x1b"
       "4\x1b\x1b"
       "9\r",
       "9", Single::FromInteger(9)},
      // 48h, the Up key's scan code, is also the code of H.
      {"AnExtendedKeyLeavesNoByte", std::string("1\0H2\r", 5), "12", Single::FromInteger(12)},
      {"ControlKeysAreIgnoredButTab", "1\x01\x04\t2\r", "1\t2", Single::FromInteger(12)},
      {"ThePartBeyond255CharactersIsDropped", blanks + "78\r", blanks + "7",
       Single::FromInteger(7)},
  };
  for (const Case& c : cases) {
    pcsim::StartBuiltinMachine("default");
    pcsim::UseTypedStringConsole(c.keys);
    EXPECT_TRUE(AskSingle("N", true) == c.value) << c.name;
    EXPECT_EQ(pcsim::ConsoleOutput(), "N? " + c.reply + "\r\n") << c.name;
  }
}

// Ctrl-C shows "^C" after the reply, also one of the longest, and ends the
// program; the end of the input ends it as from a file.
TEST(TypedReply, ControlCEndsTheProgram) {
  const std::string longest(255, ' ');
  pcsim::StartBuiltinMachine("default");
  pcsim::UseTypedStringConsole(longest + "\x03");
  pcsim::RunEnd end = pcsim::RunToEnd(AskInteger, "N", true);
  EXPECT_EQ(end.way, pcsim::RunEnd::Exited);
  EXPECT_EQ(end.code, InterruptExitCode);
  EXPECT_EQ(pcsim::ConsoleOutput(), "N? " + longest + "^C\r\n");

  pcsim::UseTypedStringConsole("12");
  end = pcsim::RunToEnd(AskInteger, "N", true);
  EXPECT_EQ(end.way, pcsim::RunEnd::Stopped);
  EXPECT_EQ(end.code, InputEndedExitCode);
}

TEST(Keys, OrdinaryAndExtendedKeys) {
  // The length 5 is needed because the keys contain a zero byte, which would otherwise end the
  // string.
  StartConsole(std::string("a\x1b\0H\r", 5));
  EXPECT_TRUE(PollKey() == Text("a"));
  EXPECT_TRUE(WaitForKey() == Text::Character(27));
  // An extended key arrives as a zero followed by its scan code, here 48h for the up arrow. One
  // PollKey must return both bytes, or the "H" would later pass for an ordinary key.
  Text arrow = Text::Character(0);
  arrow.Append(0x48);
  EXPECT_TRUE(PollKey() == arrow);
  EXPECT_TRUE(PollKey() == Text::Character(13));
  EXPECT_EQ(Output(), "");  // keys are not echoed
}

TEST(Overflow, StopsWithTheWordOnALineOfItsOwn) {
  StartConsole();
  PrintPart("Half a line");
  pcsim::RunEnd end = pcsim::RunToEnd(RoundToInteger16, Single::FromInteger(32768));
  EXPECT_EQ(end.way, pcsim::RunEnd::Exited);
  EXPECT_EQ(end.code, OverflowExitCode);
  EXPECT_EQ(Output(), "Half a line\r\nOverflow\r\n");
}

}  // namespace
