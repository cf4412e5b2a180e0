/*
 * Switches standard input between raw keys, edited lines and the user's own settings.
 * SaveTerminalSettings has to succeed first: until it sets Saved, the other calls do nothing. Both
 * input modes start from the saved copy, so nothing carries over from one to the other.
 */
#include "platform/host/terminal_mode.h"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>

namespace pcsim {
namespace {

enum class Mode { User, Raw, Line };

termios UserSettings = {};
volatile sig_atomic_t Saved = 0;
Mode Current = Mode::User;

constexpr int RestoringSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGABRT};

// Only async-signal-safe calls: put the settings back, then die of the
// signal as the process would have.
void RestoreAndResignal(int signalNumber) {
  if (Saved) tcsetattr(STDIN_FILENO, TCSANOW, &UserSettings);
  // With the handler still installed, the raised signal would only run it again.
  signal(signalNumber, SIG_DFL);
  raise(signalNumber);
}

void Apply(const termios& settings, Mode mode) {
  tcsetattr(STDIN_FILENO, TCSANOW, &settings);
  Current = mode;
}

}  // namespace

void SaveTerminalSettings() {
  // A repeated call must not save raw settings as the user's.
  if (Saved || tcgetattr(STDIN_FILENO, &UserSettings) != 0) return;
  Saved = 1;
  // Covers normal exit; death by a signal runs no atexit functions, hence the handlers.
  std::atexit(RestoreTerminal);
  for (int signalNumber : RestoringSignals) {
    struct sigaction action = {};
    action.sa_handler = RestoreAndResignal;
    sigemptyset(&action.sa_mask);
    sigaction(signalNumber, &action, nullptr);
  }
}

void UseRawInput() {
  if (!Saved || Current == Mode::Raw) return;
  termios raw = UserSettings;
  // Without ISIG, Ctrl+C arrives as a key instead of raising SIGINT.
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG | IEXTEN);
  raw.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  Apply(raw, Mode::Raw);
}

void UseLineInput() {
  if (!Saved || Current == Mode::Line) return;
  termios line = UserSettings;
  line.c_lflag |= ICANON | ECHO;
  line.c_iflag |= ICRNL;  // Enter ends the line even for a user who turned this off
  Apply(line, Mode::Line);
}

void RestoreTerminal() {
  if (!Saved || Current == Mode::User) return;
  Apply(UserSettings, Mode::User);
}

}  // namespace pcsim
