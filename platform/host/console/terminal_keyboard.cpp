// Keys from a terminal: read raw as they are typed, without waiting for
// one when none is there.
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <deque>
#include <optional>
#include <string>

#include "common/exit_codes.h"  // InputEndedExitCode
#include "platform/host/base/break_request.h"
#include "platform/host/base/cp437_code_points.h"
#include "platform/host/base/machine_stop.h"
#include "platform/host/console/console_keyboard.h"
#include "platform/host/console/control_characters.h"
#include "platform/host/console/escape_sequences.h"
#include "platform/host/console/terminal_mode.h"

namespace pcsim {
namespace {

constexpr int NoByte = -1;
constexpr int EndOfInput = -2;
constexpr int DeleteByte = 0x7F;    // what most terminals send for Backspace
constexpr int EndOfFileKey = 0x04;  // Ctrl-D
constexpr int ControlC = 0x03;

// An empty poll lingers this long, so a program that waits for a key by
// polling does not keep a processor busy.
constexpr int IdleWaitMilliseconds = 10;
// The bytes of one escape sequence arrive together; a lone ESC is the key.
constexpr int EscapeWaitMilliseconds = 50;
constexpr std::size_t LongestEscapeSequence = 16;
// How often a reply's wait looks for a break.
constexpr int BreakLookMilliseconds = 100;

int ReadByteWithin(int milliseconds) {
  pollfd input = {STDIN_FILENO, POLLIN, 0};
  int ready = poll(&input, 1, milliseconds);
  if (ready < 0 && errno == EINTR) return NoByte;
  if (ready == 0) return NoByte;
  if (ready < 0 || (input.revents & (POLLIN | POLLHUP | POLLERR)) == 0) return EndOfInput;
  uint8_t code = 0;
  ssize_t got = read(STDIN_FILENO, &code, 1);
  if (got == 1) return code;
  if (got < 0 && (errno == EINTR || errno == EAGAIN)) return NoByte;
  return EndOfInput;
}

// A character the terminal sent in UTF-8 (its first byte read) as the PC's
// keyboard would give it, a code of its character set; none for a
// character the PC does not have.
std::optional<uint8_t> Cp437OfTypedCharacter(uint8_t first) {
  int more = (first & 0xE0) == 0xC0   ? 1
             : (first & 0xF0) == 0xE0 ? 2
             : (first & 0xF8) == 0xF0 ? 3
                                      : -1;
  if (more < 0) return std::nullopt;
  uint32_t codePoint = first & (0x3Fu >> more);
  for (int i = 0; i < more; ++i) {
    int next = ReadByteWithin(EscapeWaitMilliseconds);
    if (next < 0 || (next & 0xC0) != 0x80) return std::nullopt;
    codePoint = (codePoint << 6) | (static_cast<uint32_t>(next) & 0x3F);
  }
  for (int code = 0x80; code <= 0xFF; ++code) {
    if (Cp437CodePoint(static_cast<uint8_t>(code)) == codePoint) return static_cast<uint8_t>(code);
  }
  return std::nullopt;
}

class TerminalKeyboard : public ConsoleKeyboard {
 public:
  // Once a whole key is taken the wait is over: the keys leave raw, so
  // that Ctrl-C ends a program that works on, however long it works.
  int16_t PollByte() override {
    int16_t code = PollRawByte();
    if (code >= 0 && pending_.empty()) UseWorkingInput();
    return code;
  }

  uint8_t WaitForByte() override {
    for (;;) {
      int16_t code = PollByte();
      if (code >= 0) return static_cast<uint8_t>(code);
    }
  }

  int16_t TakeTypedByte() override { return PollByte(); }

  bool KeysAreTyped() const override { return true; }

  // In the reply's settings, where Ctrl-C is SIGINT: a break, as the
  // programs take it on DOS.
  int16_t ReplyByte(bool replyEmpty) override {
    if (!pending_.empty()) {
      uint8_t code = pending_.front();
      pending_.pop_front();
      return code;
    }
    UseReplyInput();
    for (;;) {
      if (TakeBreakRequest()) return ControlC;
      // Bounded: a break that comes just before the wait begins is seen.
      int code = ReadByteWithin(BreakLookMilliseconds);
      if (code == NoByte) continue;
      if (code == EndOfInput || (code == EndOfFileKey && replyEmpty)) {
        // What was typed before the end still counts as the reply.
        if (!replyEmpty) return '\r';
        StopMachine(InputEndedExitCode, "input ended while the program was waiting for a line");
        return -1;
      }
      if (code == '\n') return '\r';
      if (code == Escape) {
        int16_t key = EscapeKey();
        if (key >= 0) return key;
      } else if (code >= 0x80) {
        if (std::optional<uint8_t> typed = Cp437OfTypedCharacter(static_cast<uint8_t>(code))) {
          return *typed;
        }
      } else {
        return static_cast<int16_t>(code);
      }
    }
  }

  void DiscardTypeAhead() override {
    pending_.clear();
    tcflush(STDIN_FILENO, TCIFLUSH);
  }

  // DOS line input: typed characters are kept and shown, Backspace rubs
  // the last one out, Enter ends the line; the keys a reply has no use for
  // (arrows, function and editing keys, other control keys) are ignored.
  std::vector<uint8_t> ReadLine(std::size_t capacity, ConsoleScreen& screen) override {
    pending_.clear();
    UseReplyInput();
    ReplyEcho echo(screen);
    std::vector<uint8_t> line;
    for (;;) {
      if (!screen.Fault().empty()) return line;  // the echo could not be written
      int code = ReadByteWithin(-1);
      if (code == NoByte) continue;
      if (code == EndOfInput || (code == EndOfFileKey && line.empty())) {
        if (line.empty()) {
          StopMachine(InputEndedExitCode, "input ended while the program was waiting for a line");
        }
        break;
      }
      if (code == '\r' || code == '\n') break;
      if (code == Escape) {
        SkipEscapeSequence();
      } else if (code == Backspace || code == DeleteByte) {
        if (line.empty()) continue;
        // A character of several UTF-8 bytes goes as a whole.
        while (line.size() > 1 && (line.back() & 0xC0) == 0x80) line.pop_back();
        line.pop_back();
        echo.Erase();
      } else if ((code >= ' ' || code == '\t') && line.size() < capacity) {
        line.push_back(static_cast<uint8_t>(code));
        echo.Typed(code == '\t' ? ' ' : static_cast<uint8_t>(code));
      }
    }
    echo.End(line);
    return line;
  }

 private:
  // What is typed is shown on the terminal the typist sees (the output's,
  // or the mirror of an output that goes elsewhere), and an output that is
  // no terminal gets the reply as typed once it is ended, as from a pipe.
  class ReplyEcho {
   public:
    explicit ReplyEcho(ConsoleScreen& screen)
        : screen_(screen), shown_(screen.IsTerminal() ? &screen : screen.Mirror()) {}
    void Typed(uint8_t byte) {
      if (shown_ == nullptr) return;
      shown_->EchoTyped(byte);
      shown_->Flush();
    }
    void Erase() {
      if (shown_ == nullptr) return;
      shown_->EraseTyped();
      shown_->Flush();
    }
    void End(const std::vector<uint8_t>& line) {
      if (!screen_.IsTerminal()) screen_.WriteTextHereOnly(line);
      screen_.EndLine();
      screen_.Flush();
    }

   private:
    ConsoleScreen& screen_;
    ConsoleScreen* shown_;
  };

  // The rest of a key's escape sequence, or the key pressed with Alt.
  static void SkipEscapeSequence() {
    int next = ReadByteWithin(EscapeWaitMilliseconds);
    if (next != '[' && next != 'O') return;
    std::string sequence(1, static_cast<char>(next));
    while (!IsCompleteEscapeSequence(sequence) && sequence.size() < LongestEscapeSequence) {
      int code = ReadByteWithin(EscapeWaitMilliseconds);
      if (code < 0) break;
      sequence += static_cast<char>(code);
    }
  }

  // ESC alone; ESC and at once another key, which is that key with Alt
  // (as terminals send it); or the start of a key's escape sequence. Alt
  // keys and sequences give an extended key (0, then its scan code, as DOS
  // reports them), or nothing for a key the PC does not have.
  int16_t EscapeKey() {
    int next = ReadByteWithin(EscapeWaitMilliseconds);
    if (next < 0) return Escape;
    if (next == Escape) {  // Esc twice: each is the key
      pending_.push_back(Escape);
      return Escape;
    }
    std::optional<uint8_t> scanCode;
    if (next != '[' && next != 'O') {
      scanCode = ScanCodeOfAltKey(static_cast<uint8_t>(next));
    } else {
      std::string sequence(1, static_cast<char>(next));
      while (!IsCompleteEscapeSequence(sequence) && sequence.size() < LongestEscapeSequence) {
        int code = ReadByteWithin(EscapeWaitMilliseconds);
        if (code < 0) break;
        sequence += static_cast<char>(code);
      }
      // Nothing after ESC [ or ESC O: Alt with that key.
      scanCode = sequence.size() == 1 ? ScanCodeOfAltKey(static_cast<uint8_t>(next))
                                      : ScanCodeOfEscapeSequence(sequence);
    }
    if (!scanCode) return -1;
    pending_.push_back(*scanCode);
    return 0;
  }

  int16_t PollRawByte() {
    if (!pending_.empty()) {
      uint8_t code = pending_.front();
      pending_.pop_front();
      return code;
    }
    if (TakeBreakRequest()) return ControlC;
    UseRawInput();
    int code = ReadByteWithin(IdleWaitMilliseconds);
    if (code == EndOfInput) {
      StopMachine(InputEndedExitCode, "input ended while the program was waiting for a key");
    }
    if (code == Escape) return EscapeKey();
    return static_cast<int16_t>(code);
  }

  std::deque<uint8_t> pending_;
};

}  // namespace

std::unique_ptr<ConsoleKeyboard> MakeTerminalKeyboard() {
  return std::make_unique<TerminalKeyboard>();
}

}  // namespace pcsim
