#include "platform/host/console/terminal_mode.h"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/host/base/break_request.h"

namespace pcsim {
namespace {

enum class Mode { User, Raw, Reply };

termios UserSettings = {};
volatile sig_atomic_t Saved = 0;
Mode Current = Mode::User;

// Every signal that ends the process unless handled (the processor's faults
// too, so a crash does not leave the keys raw), except those a profiler or
// debugger uses.
constexpr int RestoringSignals[] = {SIGINT,  SIGTERM, SIGHUP,  SIGQUIT, SIGPIPE, SIGABRT,
                                    SIGSEGV, SIGBUS,  SIGFPE,  SIGILL,  SIGSYS,  SIGUSR1,
                                    SIGUSR2, SIGALRM, SIGXCPU, SIGXFSZ};
constexpr int RestoringSignalCount = sizeof RestoringSignals / sizeof RestoringSignals[0];
// What each signal did before: the default, or a sanitizer's report.
struct sigaction PreviousActions[RestoringSignalCount] = {};
static_assert(RestoringSignals[0] == SIGINT);
// SIGINT was not ignored at the start and is the program's now.
bool BreakTaken = false;

// Only async-signal-safe calls: put the settings back, then hand the signal
// to what had it before, which ends the process as it would have. A fault
// raised again here is delivered when the handler returns, at the
// faulting instruction.
void RestoreAndResignal(int signalNumber) {
  if (Saved) tcsetattr(STDIN_FILENO, TCSANOW, &UserSettings);
  for (int i = 0; i < RestoringSignalCount; ++i) {
    if (RestoringSignals[i] == signalNumber) sigaction(signalNumber, &PreviousActions[i], nullptr);
  }
  raise(signalNumber);
}

// Ctrl-C while the program works between keys, or SIGINT from elsewhere:
// a break, as Ctrl-Break is on DOS. A second one before the program has
// taken the first ends it at once.
void NoteBreak(int signalNumber) {
  if (BreakRequested()) RestoreAndResignal(signalNumber);
  RequestBreak();
}

void Apply(const termios& settings, Mode mode) {
  tcsetattr(STDIN_FILENO, TCSANOW, &settings);
  Current = mode;
}

}  // namespace

void SaveTerminalSettings() {
  if (Saved || tcgetattr(STDIN_FILENO, &UserSettings) != 0) return;
  Saved = 1;
  std::atexit(RestoreTerminal);
  for (int i = 0; i < RestoringSignalCount; ++i) {
    struct sigaction previous = {};
    // A signal ignored by whoever started the program stays ignored.
    if (sigaction(RestoringSignals[i], nullptr, &previous) != 0) continue;
    if (previous.sa_handler == SIG_IGN && (previous.sa_flags & SA_SIGINFO) == 0) continue;
    PreviousActions[i] = previous;
    struct sigaction action = {};
    action.sa_handler = RestoringSignals[i] == SIGINT ? NoteBreak : RestoreAndResignal;
    sigemptyset(&action.sa_mask);
    if (sigaction(RestoringSignals[i], &action, nullptr) == 0 && RestoringSignals[i] == SIGINT) {
      BreakTaken = true;
    }
  }
}

void ResignalBreak() {
  if (!BreakTaken) return;
  sigaction(SIGINT, &PreviousActions[0], nullptr);
  raise(SIGINT);
}

void UseRawInput() {
  if (!Saved || Current == Mode::Raw) return;
  termios raw = UserSettings;
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG | IEXTEN);
  raw.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  Apply(raw, Mode::Raw);
}

void UseReplyInput() {
  if (!Saved || Current == Mode::Reply) return;
  termios reply = UserSettings;
  reply.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | IEXTEN);
  reply.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON);
  reply.c_cc[VMIN] = 1;
  reply.c_cc[VTIME] = 0;
  Apply(reply, Mode::Reply);
}

void UseWorkingInput() {
  if (Current == Mode::Raw) UseReplyInput();
}

void RestoreTerminal() {
  if (!Saved || Current == Mode::User) return;
  Apply(UserSettings, Mode::User);
}

}  // namespace pcsim
