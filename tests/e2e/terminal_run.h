// A host program run on a pseudo-terminal of its own, as a user at a
// terminal runs it: its standard input, output and error, and its
// controlling terminal, with a window size and environment of the test's.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <string>
#include <utility>
#include <vector>

struct TerminalSetting {
  std::string program;            // "scrhunt"
  std::vector<std::string> args;  // the command line, word by word
  std::string machine;            // PCSIM_MACHINE
  int columns = 80;
  int rows = 24;
  // Further environment variables (LANG, TERM, ...), set for this run only.
  std::vector<std::pair<std::string, std::string>> environment = {};
  std::string outputFile;  // standard output into this file instead ("" for the terminal)
  int ignoredSignal = 0;   // started with this signal ignored, as nohup does (0: none)
  // The most address space the program may take, as `ulimit -v` sets it
  // (0: no limit; none under the sanitizers, which reserve terabytes).
  unsigned long long addressSpaceBytes = 0;
};

class TerminalRun {
 public:
  explicit TerminalRun(const TerminalSetting& setting);
  // `ignored`: a signal the program is started with ignored (0 for none).
  TerminalRun(const std::string& program, const std::string& argument, const std::string& machine,
              int ignored = 0);
  ~TerminalRun();
  TerminalRun(const TerminalRun&) = delete;
  TerminalRun& operator=(const TerminalRun&) = delete;

  bool Started() const { return child_ > 0; }

  // Reads what the program shows (so it never blocks on a full terminal)
  // until the program reads single keys, or gives false at the time limit.
  bool AwaitRawKeys();
  // The same for a reply read key by key (the signal keys left on).
  bool AwaitReplyKeys();
  // Until the keys are read one by one with the signal keys on: a reply,
  // or the program at work between keys.
  bool AwaitSignalKeys();
  // Until the program has read every key typed so far.
  bool AwaitKeysTaken();
  // Reads what the program shows until `text` has appeared in it after
  // position `from` of everything shown.
  bool AwaitOutput(const std::string& text, std::size_t from = 0);
  void Type(const std::string& keys);
  void Signal(int number);
  // A new window size, as the user's resizing gives it (SIGWINCH).
  void Resize(int columns, int rows);

  // Whether the program still runs after it has had `milliseconds` to end.
  bool StillRunsAfter(int milliseconds);
  // The wait status once the program has ended, or -1 at the time limit.
  int AwaitEnd();
  bool SettingsAsBefore() const;
  // Everything the program showed so far.
  const std::string& Shown() const { return shown_; }

 private:
  void Start(const TerminalSetting& setting);
  void DrainFor(int milliseconds);

  int master_ = -1;
  int slave_ = -1;
  pid_t child_ = -1;
  bool ended_ = false;
  termios before_ = {};
  std::string shown_;
};
