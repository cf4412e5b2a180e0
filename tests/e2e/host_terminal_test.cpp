// The host programs on a terminal: whichever way a run ends, the terminal
// is left with the settings the user had before it started.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <ostream>
#include <string>

#include "e2e/terminal_run.h"

namespace {

struct Ending {
  const char* name;
  std::string keys;  // typed once the program reads single keys ("" for none)
  int signal;        // sent after the keys (0 for none)
};

void PrintTo(const Ending& ending, std::ostream* os) {
  *os << ending.name;
}

class TerminalEnding : public testing::TestWithParam<Ending> {};

// SCRHUNT on the univbe machine asks a question (a line, the terminal's
// own line editing), then waits for single keys (raw) before showing the
// first candidate mode.
TEST_P(TerminalEnding, LeavesTheUsersSettings) {
  const Ending& ending = GetParam();
  TerminalRun run("scrhunt", "18", "univbe");
  ASSERT_TRUE(run.Started());
  ASSERT_TRUE(run.AwaitOutput("HARDWARE (1) OR BIOS (0)? "));
  ASSERT_TRUE(run.AwaitReplyKeys());
  run.Type("0\r");
  ASSERT_TRUE(run.AwaitRawKeys());
  if (!ending.keys.empty()) run.Type(ending.keys);
  if (ending.signal != 0) run.Signal(ending.signal);
  int status = run.AwaitEnd();
  ASSERT_NE(status, -1) << "the program did not end";
  if (ending.signal == 0) {
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
  EXPECT_TRUE(run.SettingsAsBefore());
}

INSTANTIATE_TEST_SUITE_P(
    Endings, TerminalEnding,
    testing::Values(Ending{"EscapeKey", "\x1b", 0}, Ending{"ControlCKey", "\x03", 0},
                    Ending{"Interrupt", "", SIGINT}, Ending{"Termination", "", SIGTERM},
                    Ending{"Hangup", "", SIGHUP}, Ending{"Quit", "", SIGQUIT},
                    Ending{"Abort", "", SIGABRT}, Ending{"SegmentationFault", "", SIGSEGV},
                    Ending{"BusError", "", SIGBUS}, Ending{"ArithmeticFault", "", SIGFPE},
                    Ending{"IllegalInstruction", "", SIGILL}, Ending{"UserSignal", "", SIGUSR1},
                    Ending{"Alarm", "", SIGALRM}),
    [](const testing::TestParamInfo<Ending>& info) { return info.param.name; });

// A signal ignored by whoever started the program stays ignored: the
// program goes on waiting for its key, with the keys still raw.
TEST(TerminalSignals, IgnoredAtTheStartStayIgnored) {
  TerminalRun run("scrhunt", "18", "univbe", SIGHUP);
  ASSERT_TRUE(run.Started());
  ASSERT_TRUE(run.AwaitOutput("HARDWARE (1) OR BIOS (0)? "));
  ASSERT_TRUE(run.AwaitReplyKeys());
  run.Type("0\r");
  ASSERT_TRUE(run.AwaitRawKeys());
  run.Signal(SIGHUP);
  ASSERT_TRUE(run.StillRunsAfter(300));
  ASSERT_TRUE(run.AwaitRawKeys());
  run.Type("\x1b");
  int status = run.AwaitEnd();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_TRUE(run.SettingsAsBefore());
}

}  // namespace
