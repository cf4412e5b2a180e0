/*
 * Runs a program on a pseudo-terminal of its own, so that a test can type keys, send signals,
 * resize the window and read what is shown. Start opens the terminal, notes its settings in
 * before_ and forks the program onto the slave side; the test keeps both sides open. The Await
 * methods poll the terminal or the child until a condition holds or TimeLimit passes. Between
 * polls they call DrainFor, which gathers output in shown_ and keeps a program that prints much
 * from blocking on a full terminal.
 */
#include "e2e/terminal_run.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

namespace {

// Only a guard against a hang, never a speed check: the ROM machine's
// Ctrl-C test takes about 12 s on one core under the sanitizers.
constexpr auto TimeLimit = std::chrono::seconds(120);

bool SameSettings(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

}  // namespace

TerminalRun::TerminalRun(const TerminalSetting& setting) {
  Start(setting);
}

TerminalRun::TerminalRun(const std::string& program, const std::string& argument,
                         const std::string& machine, int ignored) {
  TerminalSetting setting;
  setting.program = program;
  setting.args = {argument};
  setting.machine = machine;
  setting.ignoredSignal = ignored;
  Start(setting);
}

void TerminalRun::Start(const TerminalSetting& setting) {
  master_ = posix_openpt(O_RDWR | O_NOCTTY);
  if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
  std::string slavePath = ptsname(master_);
  // The test's own hold on the slave side lets it query the terminal's settings and waiting input,
  // even after the program has ended.
  slave_ = open(slavePath.c_str(), O_RDWR | O_NOCTTY);
  if (slave_ < 0 || tcgetattr(slave_, &before_) != 0) return;
  winsize window = {};
  window.ws_col = static_cast<unsigned short>(setting.columns);
  window.ws_row = static_cast<unsigned short>(setting.rows);
  // Set before the fork, so the program finds this size at its first query.
  ioctl(slave_, TIOCSWINSZ, &window);
  std::string path = std::string(ZT_PROGRAM_DIR) + "/" + setting.program;
  child_ = fork();
  if (child_ == 0) {
    // A new session has no controlling terminal, so the open below, without O_NOCTTY, can take
    // this one. Without that, a typed Ctrl-C would raise no SIGINT in the program.
    setsid();
    int terminal = open(slavePath.c_str(), O_RDWR);  // becomes the controlling terminal
    for (int fd = 0; fd < 3; ++fd) dup2(terminal, fd);
    if (!setting.outputFile.empty()) {
      int output = open(setting.outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      dup2(output, 1);
      close(output);
    }
    for (int fd : {terminal, master_, slave_}) close(fd);
    setenv("PCSIM_MACHINE", setting.machine.c_str(), 1);
    unsetenv("PCSIM_TRACE");
    unsetenv("PCSIM_SCREENSHOTS");
    unsetenv("PCSIM_PICTURE");
    // Applied last, so a test can override the machine or set again a variable just removed.
    for (const auto& [name, value] : setting.environment) setenv(name.c_str(), value.c_str(), 1);
    // An ignored signal stays ignored across execv, whereas a handler would be reset.
    if (setting.ignoredSignal != 0) signal(setting.ignoredSignal, SIG_IGN);
#ifndef ZT_SANITIZED
    if (setting.addressSpaceBytes != 0) {
      rlimit limit = {setting.addressSpaceBytes, setting.addressSpaceBytes};
      setrlimit(RLIMIT_AS, &limit);
    }
#endif
    std::vector<char*> argv{const_cast<char*>(path.c_str())};
    for (const std::string& arg : setting.args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execv(path.c_str(), argv.data());
    // Reached only when execv fails. _exit skips the exit handlers and stdio buffers copied from
    // the test process.
    _exit(127);
  }
}

TerminalRun::~TerminalRun() {
  // Once AwaitEnd has reaped the child, its process number may belong to another process, so no
  // signal is sent then.
  if (child_ > 0 && !ended_) {
    kill(child_, SIGKILL);
    waitpid(child_, nullptr, 0);
  }
  if (slave_ >= 0) close(slave_);
  if (master_ >= 0) close(master_);
}

bool TerminalRun::AwaitRawKeys() {
  auto deadline = std::chrono::steady_clock::now() + TimeLimit;
  while (std::chrono::steady_clock::now() < deadline) {
    termios now = {};
    // A reply is read key by key too, but with the signal keys on.
    if (tcgetattr(slave_, &now) == 0 && (now.c_lflag & (ICANON | ISIG)) == 0) return true;
    DrainFor(10);
  }
  return false;
}

// ISIG is not looked at, so raw keys satisfy this too; AwaitSignalKeys tells the two apart.
bool TerminalRun::AwaitReplyKeys() {
  auto deadline = std::chrono::steady_clock::now() + TimeLimit;
  while (std::chrono::steady_clock::now() < deadline) {
    termios now = {};
    if (tcgetattr(slave_, &now) == 0 && (now.c_lflag & ICANON) == 0) return true;
    DrainFor(10);
  }
  return false;
}

bool TerminalRun::AwaitSignalKeys() {
  auto deadline = std::chrono::steady_clock::now() + TimeLimit;
  while (std::chrono::steady_clock::now() < deadline) {
    termios now = {};
    if (tcgetattr(slave_, &now) == 0 && (now.c_lflag & (ICANON | ISIG)) == ISIG) return true;
    DrainFor(10);
  }
  return false;
}

bool TerminalRun::AwaitKeysTaken() {
  // The terminal hands what was typed on to the program's side a moment
  // later: until then nothing is waiting there either.
  auto handedOn = std::chrono::steady_clock::now() + std::chrono::milliseconds(50);
  // If the program takes the keys between two looks, this loop just runs out its 50 ms and the
  // next one finds nothing waiting.
  int waiting = 0;
  while (std::chrono::steady_clock::now() < handedOn) {
    if (ioctl(slave_, FIONREAD, &waiting) == 0 && waiting > 0) break;
    DrainFor(5);
  }
  auto deadline = std::chrono::steady_clock::now() + TimeLimit;
  while (std::chrono::steady_clock::now() < deadline) {
    if (ioctl(slave_, FIONREAD, &waiting) == 0 && waiting == 0) return true;
    DrainFor(10);
  }
  return false;
}

// Output already gathered counts, provided the match starts at offset `from` or later; `from` may
// lie beyond what has been shown so far.
bool TerminalRun::AwaitOutput(const std::string& text, std::size_t from) {
  auto deadline = std::chrono::steady_clock::now() + TimeLimit;
  while (shown_.size() < from || shown_.find(text, from) == std::string::npos) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    DrainFor(10);
  }
  return true;
}

void TerminalRun::Type(const std::string& keys) {
  ssize_t written = write(master_, keys.data(), keys.size());
  EXPECT_EQ(written, static_cast<ssize_t>(keys.size()));
}

void TerminalRun::Signal(int number) {
  // Never kill(-1, ...): that would signal every process of the user.
  if (child_ > 0) kill(child_, number);
}

void TerminalRun::Resize(int columns, int rows) {
  winsize window = {};
  window.ws_col = static_cast<unsigned short>(columns);
  window.ws_row = static_cast<unsigned short>(rows);
  ioctl(master_, TIOCSWINSZ, &window);  // the terminal sends SIGWINCH
}

bool TerminalRun::StillRunsAfter(int milliseconds) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  while (std::chrono::steady_clock::now() < deadline) DrainFor(10);
  int status = 0;
  return waitpid(child_, &status, WNOHANG) == 0;
}

// Gives the raw wait status, to be read with WIFEXITED and the like: on Linux, exit code 2 comes
// back as 512. A timeout gives -1.
int TerminalRun::AwaitEnd() {
  auto deadline = std::chrono::steady_clock::now() + TimeLimit;
  while (std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    if (waitpid(child_, &status, WNOHANG) == child_) {
      ended_ = true;
      DrainFor(50);
      return status;
    }
    DrainFor(10);
  }
  return -1;
}

bool TerminalRun::SettingsAsBefore() const {
  termios after = {};
  return tcgetattr(slave_, &after) == 0 && SameSettings(after, before_);
}

// The time is the longest wait for output, not a fixed pause: one read of at most 4096 bytes ends
// the call early, so callers loop against their own deadline.
void TerminalRun::DrainFor(int milliseconds) {
  pollfd output = {master_, POLLIN, 0};
  if (poll(&output, 1, milliseconds) <= 0 || (output.revents & POLLIN) == 0) return;
  char chunk[4096];
  ssize_t got = read(master_, chunk, sizeof chunk);
  if (got > 0) shown_.append(chunk, static_cast<std::size_t>(got));
}
