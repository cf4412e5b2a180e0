// The host programs at a terminal, as a user sees them: SCRHUNT's candidates
// pictured sized to the window (and again after a resize) with the status
// line under them, replies typed with keys a reply has no use for, and the
// simulated PC's messages on lines of their own.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include <string>
#include <vector>

#include "e2e/cases/e2e_case.h"
#include "e2e/run_program.h"
#include "e2e/terminal_run.h"

namespace {

const char* const Keys = " | Y = I see the box, N or Enter = I don't, Esc = quit";
const char* const ClearTerminal = "\x1b[0m\x1b[2J\x1b[H";

std::string Repeat(const std::string& cell, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += cell;
  return text;
}

// A frame along the screen's edges in quadrant blocks, `cells` by `rows`
// after `left` blanks, each line ended as the terminal shows it (its CR LF
// for the line feed). With an odd number of quarters across, the right edge
// falls in the left half of the last cell.
std::string QuadrantFrame(int left, int cells, int rows, bool oddQuarters = false) {
  const std::string bar = Repeat(" ", left);
  std::string frame = bar + "▛" + Repeat("▀", cells - 2) + (oddQuarters ? "▌" : "▜") + "\r\r\n";
  for (int row = 1; row < rows - 1; ++row) {
    frame += bar + "▌" + Repeat(" ", cells - 2) + (oddQuarters ? "▌" : "▐") + "\r\r\n";
  }
  return frame + bar + "▙" + Repeat("▄", cells - 2) + (oddQuarters ? "▌" : "▟") + "\r\r\n";
}

// 1024 x 768 in the 80 x 24 window: 23 rows, 46 quarters, 16.7 pixels each,
// so 1024 / 16.7 = 122.7 quarters across: 122, 61 cells, after 9 blanks.
std::string FrameOf105h() {
  return QuadrantFrame(9, 61, 23);
}

TerminalSetting Setting(std::vector<std::string> args, const std::string& machine) {
  TerminalSetting setting;
  setting.program = "scrhunt";
  setting.args = std::move(args);
  setting.machine = machine;
  setting.columns = 80;
  setting.rows = 24;
  // UTF-8 without colour, so the picture is plain quadrant blocks.
  setting.environment = {{"LC_ALL", "C.UTF-8"}, {"TERM", "xterm"}, {"NO_COLOR", "1"}};
  return setting;
}

// `run` started and at its first reply, read key by key, once `question`
// (when given) is shown: keys typed before the program reads them one by
// one would be the terminal's to edit.
testing::AssertionResult AtTheReply(TerminalRun& run, const std::string& question = "") {
  if (!run.Started()) return testing::AssertionFailure() << "the program did not start";
  if (!question.empty() && !run.AwaitOutput(question)) {
    return testing::AssertionFailure() << "no \"" << question << "\" in:\n" << run.Shown();
  }
  if (!run.AwaitReplyKeys()) return testing::AssertionFailure() << "the reply was not read";
  return testing::AssertionSuccess();
}

// SCRHUNT at its first candidate: BIOS support chosen (0) and the program
// waiting for the key that shows the picture.
testing::AssertionResult AtTheFirstCandidate(TerminalRun& run) {
  testing::AssertionResult atReply = AtTheReply(run, "HARDWARE (1) OR BIOS (0)? ");
  if (!atReply) return atReply;
  run.Type("0\r");
  if (!run.AwaitRawKeys()) return testing::AssertionFailure() << "no wait for a key";
  return testing::AssertionSuccess();
}

// The run ended by itself with exit code `code`.
testing::AssertionResult EndsWithCode(TerminalRun& run, int code) {
  int status = run.AwaitEnd();
  if (WIFEXITED(status) && WEXITSTATUS(status) == code) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "wait status " << status << ", not exit code " << code;
}

// Mode 18 on UNIVBE: 105h (1024 x 768) is shown in the 80 x 24 window at
// its proportions under a one-row status line; after a resize to 60 x 20 it
// is drawn again, 38 quarters high (20.2 pixels each) and 1024 / 20.2 =
// 101.3 across: 101, 51 cells after 4 blanks, under the status line
// shortened to 60 columns. Y accepts it, Y to the offer types the setting.
TEST(ScrhuntAtATerminal, ShowsTheFrameAndEndsWithTheSettingTyped) {
  TerminalRun run(Setting({"18"}, "univbe"));
  ASSERT_TRUE(AtTheFirstCandidate(run));
  std::size_t before = run.Shown().size();
  run.Type("x");
  const std::string status = std::string("105h 1024x768 256 colours") + Keys;
  ASSERT_TRUE(run.AwaitOutput(ClearTerminal + FrameOf105h() + status, before))
      << run.Shown().substr(before);

  before = run.Shown().size();
  run.Resize(60, 20);
  ASSERT_TRUE(run.AwaitOutput(ClearTerminal + QuadrantFrame(4, 51, 19, true) +
                                  "105h 1024x768 256 colours | Y = box, N = no box, Esc = quit",
                              before))
      << run.Shown().substr(before);

  run.Type("y");
  ASSERT_TRUE(run.AwaitOutput("you ((Y)/N)?"));
  run.Type("y");
  ASSERT_TRUE(EndsWithCode(run, 0));
  const std::string& shown = run.Shown();
  EXPECT_NE(shown.find("Found bios mode 105h."), std::string::npos);
  const std::string typed =
      "you ((Y)/N)?\r\r\npcsim: left in the keyboard buffer: SET MODE18=105<Enter>\r\n";
  ASSERT_GE(shown.size(), typed.size());
  EXPECT_EQ(shown.substr(shown.size() - typed.size()), typed);
  EXPECT_TRUE(run.SettingsAsBefore());
}

// Mode 23: 109h is a text mode of 132 x 25, where UNIVBE's pixel writes
// put an 'A' in each cell of the frame. In the 80 x 24 window it is
// reduced to 80 x 23: text rows 0 and 1 fall on the first row (row 0, all
// 'A's, comes first), row 24 alone on the last, columns 0 and 131 on the
// window's first and last.
TEST(ScrhuntAtATerminal, TextModeCandidateShowsTheBoxOfAs) {
  TerminalRun run(Setting({"23"}, "univbe"));
  ASSERT_TRUE(run.Started());
  ASSERT_TRUE(run.AwaitRawKeys());
  std::size_t before = run.Shown().size();
  run.Type("x");
  std::string box = Repeat("A", 80) + "\r\r\n";
  for (int row = 1; row < 22; ++row) box += "A" + Repeat(" ", 78) + "A\r\r\n";
  box += Repeat("A", 80) + "\r\r\n";
  ASSERT_TRUE(run.AwaitOutput(ClearTerminal + box + "109h text 132x25" + Keys, before))
      << run.Shown().substr(before);
  run.Type("n");
  EXPECT_TRUE(EndsWithCode(run, 0));
  EXPECT_NE(run.Shown().find("Couldn't find VESA mode."), std::string::npos);
}

// Left arrow, up arrow, F1 and Delete are ignored in the reply; Backspace
// rubs out the 9, so the reply is 15 (found as 102h on the default
// machine). Only what the reply keeps is shown.
TEST(ReplyAtATerminal, IgnoresArrowFunctionAndEditingKeys) {
  TerminalRun run(Setting({}, "default"));
  ASSERT_TRUE(AtTheReply(run, "MODE INTEGER?"));
  run.Type("\x1b[D1\x1b[A\x1bOP9\x7f\x1b[3~5\r");
  ASSERT_TRUE(EndsWithCode(run, 0));
  const std::string& shown = run.Shown();
  EXPECT_NE(shown.find("MODE INTEGER?19\b \b5\r\r\n"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("Redo from start"), std::string::npos);
  EXPECT_EQ(shown.find("^["), std::string::npos);
  EXPECT_NE(shown.find("Found bios mode 102h."), std::string::npos);
}

// Output into a file, keys from the terminal: the typist sees everything on
// the terminal (the question, the reply as it is typed and rubbed out, the
// clear screen, the report), and the file gets the reply as typed, as from
// a pipe.
TEST(ReplyAtATerminal, WithOutputInAFileIsShownOnTheTerminal) {
  const TempFile outputFile("terminal_output.txt", "");
  TerminalSetting setting = Setting({}, "default");
  setting.outputFile = outputFile.Path();
  TerminalRun run(setting);
  ASSERT_TRUE(AtTheReply(run));
  run.Type(
      "19\x1b[D\x7f"
      "5\r");
  ASSERT_TRUE(EndsWithCode(run, 0));
  // The terminal adds a CR to each LF.
  EXPECT_EQ("MODE INTEGER?19\b \b5\r\r\n\x1b[2J\x1b[H\r\r\nFound bios mode 102h.\r\r\n",
            run.Shown());
  std::ifstream file(outputFile.Path(), std::ios::binary);
  std::string output((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_EQ("MODE INTEGER?15\r\n\f\r\nFound bios mode 102h.\r\n", output);
}

const E2eCase& TableRow(const std::string& name) {
  for (const E2eCase& row : EndToEndCases()) {
    if (row.name == name) return row;
  }
  ADD_FAILURE() << "no row " << name;
  static const E2eCase none;
  return none;
}

// SCRHUNT 18 on UNIVBE with its output into a file, the keys typed at the
// terminal: the person sees the question, the explanation, the picture of
// 105h and the offer there, as on a terminal; the file gets exactly the
// transcript of the same keys from a pipe (the table's row).
TEST(ScreenFollowsThePerson, OutputInAFileStillShowsEverythingOnTheTerminal) {
  const TempFile outputFile("terminal_output.txt", "");
  TerminalSetting setting = Setting({"18"}, "univbe");
  setting.outputFile = outputFile.Path();
  TerminalRun run(setting);
  ASSERT_TRUE(AtTheFirstCandidate(run));
  ASSERT_TRUE(
      run.AwaitOutput("  Hello.  I was unable so far to find a bios video mode that you can"));
  std::size_t before = run.Shown().size();
  run.Type("x");
  ASSERT_TRUE(
      run.AwaitOutput(ClearTerminal + FrameOf105h() + "105h 1024x768 256 colours" + Keys, before));
  run.Type("y");
  ASSERT_TRUE(run.AwaitOutput("SET MODE18=105"));
  ASSERT_TRUE(run.AwaitOutput("you ((Y)/N)?"));
  run.Type("y");
  ASSERT_TRUE(EndsWithCode(run, 0));
  EXPECT_NE(run.Shown().find("HARDWARE (1) OR BIOS (0)? 0\r\r\n"), std::string::npos);
  EXPECT_NE(run.Shown().find("Found bios mode 105h."), std::string::npos);
  EXPECT_EQ(Crlf(TableRow("ScrhuntSetting_Mode18AnswerY").out), FileText(outputFile.Path()));
}

// ESC and at once y is Alt-Y, one extended key, which rejects 101h like N:
// the next candidate of mode 14, 110h, is shown. A lone Esc then quits.
TEST(KeysAtATerminal, EscapeAndAKeyAtOnceIsTheAltKey) {
  TerminalRun run(Setting({"14"}, "univbe"));
  ASSERT_TRUE(AtTheFirstCandidate(run));
  run.Type("x");
  ASSERT_TRUE(run.AwaitOutput("101h 640x480 256 colours"));
  std::size_t before = run.Shown().size();
  run.Type("\x1by");
  ASSERT_TRUE(run.AwaitOutput("110h 640x480 32K colours", before)) << run.Shown().substr(before);
  run.Type("\x1b");
  ASSERT_TRUE(EndsWithCode(run, 0));
  EXPECT_NE(run.Shown().find("Couldn't find VESA mode."), std::string::npos);
  EXPECT_EQ(run.Shown().find("111h"), std::string::npos);
}

// TERM=dumb: not one escape sequence in the whole run, the picture and
// the clear screens included; the picture still shows the frame.
TEST(TerminalKinds, DumbGetsNoEscapeSequences) {
  TerminalSetting setting = Setting({"18"}, "univbe");
  setting.environment = {{"LC_ALL", "C.UTF-8"}, {"TERM", "dumb"}};
  TerminalRun run(setting);
  ASSERT_TRUE(AtTheFirstCandidate(run));
  run.Type("x");
  ASSERT_TRUE(run.AwaitOutput(FrameOf105h() + "105h 1024x768 256 colours" + Keys + "\r\r\n"));
  run.Type("y");
  ASSERT_TRUE(run.AwaitOutput("you ((Y)/N)?"));
  run.Type("n");
  ASSERT_TRUE(EndsWithCode(run, 0));
  EXPECT_EQ(run.Shown().find('\x1b'), std::string::npos) << run.Shown();
}

// Without UTF-8 the picture is plain ASCII: a '#' a dot, here of 105h
// reduced to the window: 23 rows, each as high as 2 x 23 / 768 cell widths
// a pixel make it, and 1024 x 46 / 768 = 61.3 cells across: 61, after 9
// blanks.
TEST(TerminalKinds, WithoutUtf8ThePictureIsAscii) {
  TerminalSetting setting = Setting({"18"}, "univbe");
  setting.environment = {{"LC_ALL", "C"}, {"TERM", "xterm"}, {"NO_COLOR", "1"}};
  TerminalRun run(setting);
  ASSERT_TRUE(AtTheFirstCandidate(run));
  std::size_t before = run.Shown().size();
  run.Type("x");
  const std::string bar = Repeat(" ", 9);
  std::string frame = bar + Repeat("#", 61) + "\r\r\n";
  for (int row = 1; row < 22; ++row) frame += bar + "#" + Repeat(" ", 59) + "#\r\r\n";
  frame += bar + Repeat("#", 61) + "\r\r\n";
  ASSERT_TRUE(run.AwaitOutput(ClearTerminal + frame + "105h 1024x768 256 colours", before))
      << run.Shown().substr(before);
  run.Type("\x1b");
  EXPECT_NE(run.AwaitEnd(), -1);
}

// Ctrl-D on an empty reply ends the input; the message starts on a line of
// its own after the open question.
TEST(ReplyAtATerminal, EndOfInputIsReportedOnALineOfItsOwn) {
  TerminalRun run(Setting({"18"}, "default"));
  // Before the reply is read key by key, Ctrl-D is the terminal's end of
  // file, not a key of the reply.
  ASSERT_TRUE(AtTheReply(run, "HARDWARE (1) OR BIOS (0)? "));
  run.Type("\x04");
  ASSERT_TRUE(EndsWithCode(run, 3));
  EXPECT_NE(run.Shown().find("HARDWARE (1) OR BIOS (0)? \r\n"
                             "pcsim: input ended while the program was waiting for a line\r\n"),
            std::string::npos)
      << run.Shown();
}

}  // namespace
