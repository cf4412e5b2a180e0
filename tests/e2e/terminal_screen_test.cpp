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

#include "e2e/terminal_run.h"

namespace {

const char* const Keys = " | Y = I see the box, N or Enter = I don't, Esc = quit";
const char* const ClearTerminal = "\x1b[0m\x1b[2J\x1b[H";

std::string Repeat(const std::string& cell, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += cell;
  return text;
}

// A frame along the screen's edges in quadrant blocks, `cells` by `rows`,
// each line ended as the terminal shows it (its CR LF for the line feed).
std::string QuadrantFrame(int cells, int rows) {
  std::string frame = "▛" + Repeat("▀", cells - 2) + "▜\r\r\n";
  for (int row = 1; row < rows - 1; ++row) {
    frame += "▌" + Repeat(" ", cells - 2) + "▐\r\r\n";
  }
  return frame + "▙" + Repeat("▄", cells - 2) + "▟\r\r\n";
}

TerminalSetting Setting(std::vector<std::string> args, const std::string& machine) {
  TerminalSetting setting;
  setting.program = "scrhunt";
  setting.args = std::move(args);
  setting.machine = machine;
  setting.columns = 80;
  setting.rows = 24;
  // UTF-8 without colour, so the picture is plain quadrant blocks.
  setting.environment = {{"LC_ALL", "C.UTF-8"}, {"TERM", "dumb"}};
  return setting;
}

// Mode 18 on UNIVBE: 105h (1024 x 768) is shown on all of the 80 x 24
// window, 160 x 46 quarters under a one-row status line; after a resize to
// 60 x 20 it is drawn again, 120 x 36 quarters under a status line of two
// rows (79 characters). Y accepts it, Y to the offer types the setting.
TEST(ScrhuntAtATerminal, ShowsTheFrameAndEndsWithTheSettingTyped) {
  TerminalRun run(Setting({"18"}, "univbe"));
  ASSERT_TRUE(run.Started());
  ASSERT_TRUE(run.AwaitOutput("HARDWARE (1) OR BIOS (0)? "));
  ASSERT_TRUE(run.AwaitReplyKeys());
  run.Type("0\r");
  ASSERT_TRUE(run.AwaitRawKeys());
  std::size_t before = run.Shown().size();
  run.Type("x");
  const std::string status = std::string("105h 1024x768 256 colours") + Keys;
  ASSERT_TRUE(run.AwaitOutput(ClearTerminal + QuadrantFrame(80, 23) + status, before))
      << run.Shown().substr(before);

  before = run.Shown().size();
  run.Resize(60, 20);
  ASSERT_TRUE(run.AwaitOutput(ClearTerminal + QuadrantFrame(60, 18) + status, before))
      << run.Shown().substr(before);

  run.Type("y");
  ASSERT_TRUE(run.AwaitOutput("you ((Y)/N)?"));
  run.Type("y");
  int status_ = run.AwaitEnd();
  ASSERT_TRUE(WIFEXITED(status_) && WEXITSTATUS(status_) == 0) << status_;
  const std::string& shown = run.Shown();
  EXPECT_NE(shown.find("Found bios mode 105h."), std::string::npos);
  const std::string typed =
      "you ((Y)/N)?\r\r\npcsim: left in the keyboard buffer: SET MODE18=105<Enter>\r\n";
  ASSERT_GE(shown.size(), typed.size());
  EXPECT_EQ(shown.substr(shown.size() - typed.size()), typed);
  EXPECT_TRUE(run.SettingsAsBefore());
}

// Mode 23: 109h is a text mode, shown as its cleared screen with the
// status line (144 characters, two rows) saying why no frame can be seen.
TEST(ScrhuntAtATerminal, TextModeCandidateIsItsClearedScreen) {
  TerminalRun run(Setting({"23"}, "univbe"));
  ASSERT_TRUE(run.Started());
  ASSERT_TRUE(run.AwaitRawKeys());
  std::size_t before = run.Shown().size();
  run.Type("x");
  ASSERT_TRUE(run.AwaitOutput(ClearTerminal + Repeat("\r\r\n", 22) +
                                  "109h text 132x25: the BIOS pixel writes show nothing in a text "
                                  "mode on this simulated card" +
                                  Keys,
                              before))
      << run.Shown().substr(before);
  run.Type("n");
  int status = run.AwaitEnd();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_NE(run.Shown().find("Couldn't find VESA mode."), std::string::npos);
}

// Left arrow, up arrow, F1 and Delete are ignored in the reply; Backspace
// rubs out the 9, so the reply is 15 (found as 102h on the default
// machine). Only what the reply keeps is shown.
TEST(ReplyAtATerminal, IgnoresArrowFunctionAndEditingKeys) {
  TerminalRun run(Setting({}, "default"));
  ASSERT_TRUE(run.Started());
  ASSERT_TRUE(run.AwaitOutput("MODE INTEGER?"));
  // Keys typed before the program reads them one by one would be the
  // terminal's to edit: wait for the reply to be read.
  ASSERT_TRUE(run.AwaitReplyKeys());
  run.Type("\x1b[D1\x1b[A\x1bOP9\x7f\x1b[3~5\r");
  int status = run.AwaitEnd();
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  const std::string& shown = run.Shown();
  EXPECT_NE(shown.find("MODE INTEGER?19\b \b5\r\r\n"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("Redo from start"), std::string::npos);
  EXPECT_EQ(shown.find("^["), std::string::npos);
  EXPECT_NE(shown.find("Found bios mode 102h."), std::string::npos);
}

// Output into a file, keys from the terminal: the typist sees the reply on
// the terminal, and the file gets it as typed, as from a pipe.
TEST(ReplyAtATerminal, WithOutputInAFileIsShownOnTheTerminal) {
  char path[] = "/tmp/pcsim-output-XXXXXX";
  int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  close(fd);
  TerminalSetting setting = Setting({}, "default");
  setting.outputFile = path;
  TerminalRun run(setting);
  ASSERT_TRUE(run.Started());
  // The question went into the file: wait for the reply to be read.
  ASSERT_TRUE(run.AwaitReplyKeys());
  run.Type(
      "19\x1b[D\x7f"
      "5\r");
  int status = run.AwaitEnd();
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ("19\b \b5\r\r\n", run.Shown());  // the terminal adds a CR to the LF
  std::ifstream file(path, std::ios::binary);
  std::string output((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_EQ("MODE INTEGER?15\r\n\f\r\nFound bios mode 102h.\r\n", output);
  unlink(path);
}

// Ctrl-D on an empty reply ends the input; the message starts on a line of
// its own after the open question.
TEST(ReplyAtATerminal, EndOfInputIsReportedOnALineOfItsOwn) {
  TerminalRun run(Setting({"18"}, "default"));
  ASSERT_TRUE(run.Started());
  ASSERT_TRUE(run.AwaitOutput("HARDWARE (1) OR BIOS (0)? "));
  // Before the reply is read key by key, Ctrl-D is the terminal's end of
  // file, not a key of the reply.
  ASSERT_TRUE(run.AwaitReplyKeys());
  run.Type("\x04");
  int status = run.AwaitEnd();
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3) << status;
  EXPECT_NE(run.Shown().find("HARDWARE (1) OR BIOS (0)? \r\n"
                             "pcsim: input ended while the program was waiting for a line\r\n"),
            std::string::npos)
      << run.Shown();
}

}  // namespace
