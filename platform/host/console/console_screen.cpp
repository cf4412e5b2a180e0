#include "platform/host/console/console_screen.h"

#include <unistd.h>

#include <cerrno>

#include "platform/host/console/cp437.h"

namespace pcsim {
namespace {

constexpr int ScreenColumns = 80;
constexpr std::size_t FlushThreshold = 8192;

constexpr uint8_t Bell = 0x07;
constexpr uint8_t Backspace = 0x08;
constexpr uint8_t LineFeed = 0x0A;
constexpr uint8_t CarriageReturn = 0x0D;

void WriteToStandardOutput(const std::string& bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    ssize_t put = write(STDOUT_FILENO, bytes.data() + written, bytes.size() - written);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return;  // nowhere to write to: the output is lost, as on a closed pipe
    written += static_cast<std::size_t>(put);
  }
}

}  // namespace

ConsoleScreen::ConsoleScreen(bool terminal, std::string* capture)
    : terminal_(terminal), capture_(capture) {}

ConsoleScreen::~ConsoleScreen() {
  Flush();
}

void ConsoleScreen::PutGlyph(uint8_t code) {
  if (!terminal_) {
    pending_ += static_cast<char>(code);
    return;
  }
  pending_ += Cp437Glyph(code);
  // The text screen moves to the next line after its last column.
  if (++column_ == ScreenColumns) {
    pending_ += "\r\n";
    column_ = 0;
  }
}

void ConsoleScreen::PutControl(uint8_t code) {
  pending_ += static_cast<char>(code);
  if (code == CarriageReturn) column_ = 0;
  if (code == Backspace && column_ > 0) --column_;
}

void ConsoleScreen::WriteText(const uint8_t* bytes, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) PutGlyph(bytes[i]);
  if (pending_.size() > FlushThreshold) Flush();
}

void ConsoleScreen::WriteCharacter(uint8_t code) {
  bool acts = code == Bell || code == Backspace || code == LineFeed || code == CarriageReturn;
  if (terminal_ && acts) {
    PutControl(code);
  } else {
    PutGlyph(code);
  }
}

void ConsoleScreen::EndLine() {
  PutControl(CarriageReturn);
  PutControl(LineFeed);
}

void ConsoleScreen::Clear() {
  pending_ += terminal_ ? "\x1b[2J\x1b[H" : "\x0c";
  column_ = 0;
}

void ConsoleScreen::Flush() {
  if (pending_.empty()) return;
  if (capture_ != nullptr) {
    *capture_ += pending_;
  } else {
    WriteToStandardOutput(pending_);
  }
  pending_.clear();
}

}  // namespace pcsim
