// The host programs on a terminal: whichever way a run ends, the terminal
// is left with the settings the user had before it started.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <ostream>
#include <string>

namespace {

constexpr auto TimeLimit = std::chrono::seconds(20);

bool SameSettings(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

// A program run on a pseudo-terminal of its own: its standard input,
// output and error, and its controlling terminal.
class TerminalRun {
 public:
  // `ignored`: a signal the program is started with ignored (0 for none),
  // as nohup starts it with SIGHUP ignored.
  TerminalRun(const std::string& program, const std::string& argument, const std::string& machine,
              int ignored = 0) {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
    std::string slavePath = ptsname(master_);
    slave_ = open(slavePath.c_str(), O_RDWR | O_NOCTTY);
    if (slave_ < 0 || tcgetattr(slave_, &before_) != 0) return;
    std::string path = std::string(ZT_PROGRAM_DIR) + "/" + program;
    child_ = fork();
    if (child_ == 0) {
      setsid();
      int terminal = open(slavePath.c_str(), O_RDWR);  // becomes the controlling terminal
      for (int fd = 0; fd < 3; ++fd) dup2(terminal, fd);
      for (int fd : {terminal, master_, slave_}) close(fd);
      setenv("PCSIM_MACHINE", machine.c_str(), 1);
      unsetenv("PCSIM_TRACE");
      if (ignored != 0) signal(ignored, SIG_IGN);
      execl(path.c_str(), path.c_str(), argument.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~TerminalRun() {
    if (child_ > 0 && !ended_) {
      kill(child_, SIGKILL);
      waitpid(child_, nullptr, 0);
    }
    if (slave_ >= 0) close(slave_);
    if (master_ >= 0) close(master_);
  }
  TerminalRun(const TerminalRun&) = delete;
  TerminalRun& operator=(const TerminalRun&) = delete;

  bool Started() const { return child_ > 0; }

  // Reads what the program shows (so it never blocks on a full terminal)
  // until the program reads single keys, or gives false at the time limit.
  bool AwaitRawKeys() {
    auto deadline = std::chrono::steady_clock::now() + TimeLimit;
    while (std::chrono::steady_clock::now() < deadline) {
      termios now = {};
      // A reply is read key by key too, but with the signal keys on.
      if (tcgetattr(slave_, &now) == 0 && (now.c_lflag & (ICANON | ISIG)) == 0) return true;
      DrainFor(10);
    }
    return false;
  }
  // Reads what the program shows until `text` has appeared in it.
  bool AwaitOutput(const std::string& text) {
    auto deadline = std::chrono::steady_clock::now() + TimeLimit;
    while (shown_.find(text) == std::string::npos) {
      if (std::chrono::steady_clock::now() >= deadline) return false;
      DrainFor(10);
    }
    return true;
  }
  void Type(const std::string& keys) {
    ssize_t written = write(master_, keys.data(), keys.size());
    EXPECT_EQ(written, static_cast<ssize_t>(keys.size()));
  }
  void Signal(int number) { kill(child_, number); }

  // Whether the program still runs after it has had `milliseconds` to end.
  bool StillRunsAfter(int milliseconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < deadline) DrainFor(10);
    int status = 0;
    return waitpid(child_, &status, WNOHANG) == 0;
  }
  // The wait status once the program has ended, or -1 at the time limit.
  int AwaitEnd() {
    auto deadline = std::chrono::steady_clock::now() + TimeLimit;
    while (std::chrono::steady_clock::now() < deadline) {
      int status = 0;
      if (waitpid(child_, &status, WNOHANG) == child_) {
        ended_ = true;
        return status;
      }
      DrainFor(10);
    }
    return -1;
  }
  bool SettingsAsBefore() const {
    termios after = {};
    return tcgetattr(slave_, &after) == 0 && SameSettings(after, before_);
  }

 private:
  void DrainFor(int milliseconds) {
    pollfd output = {master_, POLLIN, 0};
    if (poll(&output, 1, milliseconds) <= 0 || (output.revents & POLLIN) == 0) return;
    char chunk[4096];
    ssize_t got = read(master_, chunk, sizeof chunk);
    if (got > 0) shown_.append(chunk, static_cast<std::size_t>(got));
  }

  int master_ = -1;
  int slave_ = -1;
  pid_t child_ = -1;
  bool ended_ = false;
  termios before_ = {};
  std::string shown_;
};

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
