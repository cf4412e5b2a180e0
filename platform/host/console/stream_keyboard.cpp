// Keys from a stream of bytes, as DOS reads redirected input: one byte per
// key, nothing read ahead, nothing typed "waiting" when a program only
// looks for a key.
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "common/exit_codes.h"  // InputEndedExitCode
#include "platform/host/base/machine_stop.h"
#include "platform/host/console/console_keyboard.h"

namespace pcsim {
namespace {

class StreamKeyboard : public ConsoleKeyboard {
 public:
  StreamKeyboard(std::function<int()> nextByte, bool typed)
      : nextByte_(std::move(nextByte)), typed_(typed) {}

  bool KeysAreTyped() const override { return typed_; }

  int16_t ReplyByte(bool /*replyEmpty*/) override {
    int code = NextByte();
    if (code < 0) {
      StopMachine(InputEndedExitCode, "input ended while the program was waiting for a line");
    }
    return static_cast<int16_t>(code);
  }

  int16_t PollByte() override {
    int code = NextByte();
    if (code < 0) {
      StopMachine(InputEndedExitCode, "input ended while the program was waiting for a key");
    }
    return static_cast<int16_t>(code);
  }

  uint8_t WaitForByte() override { return static_cast<uint8_t>(PollByte()); }

  // Redirected input is never "typed ahead": a look for a waiting key must
  // not eat the answers meant for later questions.
  int16_t TakeTypedByte() override { return -1; }
  void DiscardTypeAhead() override {}

  std::vector<uint8_t> ReadLine(std::size_t capacity, ConsoleScreen& screen) override {
    std::vector<uint8_t> line;
    bool readAnything = false;
    for (;;) {
      int code = NextByte();
      if (code < 0) break;
      readAnything = true;
      if (code == '\r') {
        // A line feed right after belongs to this line end; it is dropped
        // when it comes, so nothing is read past the line end now.
        skipLineFeed_ = true;
        break;
      }
      if (code == '\n') break;
      if (line.size() < capacity) line.push_back(static_cast<uint8_t>(code));
    }
    if (!readAnything) {
      StopMachine(InputEndedExitCode, "input ended while the program was waiting for a line");
    }
    // Shown as typed, so the transcript reads as the screen would.
    screen.WriteText(line);
    screen.EndLine();
    return line;
  }

 private:
  int NextByte() {
    int code = nextByte_();
    if (skipLineFeed_) {
      skipLineFeed_ = false;
      if (code == '\n') code = nextByte_();
    }
    return code;
  }

  std::function<int()> nextByte_;
  bool typed_;
  bool skipLineFeed_ = false;
};

int ReadStandardInputByte() {
  for (;;) {
    uint8_t code = 0;
    ssize_t got = read(STDIN_FILENO, &code, 1);
    if (got == 1) return code;
    if (got < 0 && errno == EINTR) continue;
    return -1;
  }
}

}  // namespace

std::unique_ptr<ConsoleKeyboard> MakeStreamKeyboard(std::function<int()> nextByte, bool typed) {
  return std::make_unique<StreamKeyboard>(std::move(nextByte), typed);
}

std::unique_ptr<ConsoleKeyboard> MakeStandardInputKeyboard() {
  return MakeStreamKeyboard(ReadStandardInputByte);
}

}  // namespace pcsim
