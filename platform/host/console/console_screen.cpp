#include "platform/host/console/console_screen.h"

#include <unistd.h>

#include <cerrno>

#include "platform/host/console/cp437.h"

namespace pcsim {
namespace {

constexpr int ScreenColumns = 80;
constexpr std::size_t ScreenRows = 25;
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
    lineOpen_ = code != CarriageReturn && code != LineFeed;
    return;
  }
  lineOpen_ = true;
  std::string glyph = Cp437Glyph(code);
  pending_ += glyph;
  PutCell(glyph);
  // The text screen moves to the next line after its last column.
  if (++column_ == ScreenColumns) {
    pending_ += "\r\n";
    column_ = 0;
    lineOpen_ = false;
    NewShadowLine();
  }
}

void ConsoleScreen::PutCell(const std::string& glyph) {
  std::vector<std::string>& line = shadow_.back();
  auto at = static_cast<std::size_t>(column_);
  if (at < line.size()) {
    line[at] = glyph;
  } else {
    line.resize(at);
    line.push_back(glyph);
  }
}

void ConsoleScreen::NewShadowLine() {
  shadow_.emplace_back();
  if (shadow_.size() > ScreenRows) shadow_.erase(shadow_.begin());
}

void ConsoleScreen::EchoTyped(uint8_t byte) {
  pending_ += static_cast<char>(byte);
  bool continuation = (byte & 0xC0) == 0x80;
  std::vector<std::string>& line = shadow_.back();
  if (continuation && column_ > 0 && static_cast<std::size_t>(column_) <= line.size()) {
    line[static_cast<std::size_t>(column_) - 1] += static_cast<char>(byte);
    return;
  }
  PutCell(std::string(1, static_cast<char>(byte)));
  ++column_;
  lineOpen_ = true;
}

void ConsoleScreen::EraseTyped() {
  if (column_ == 0) return;
  pending_ += "\b \b";
  --column_;
  std::vector<std::string>& line = shadow_.back();
  if (static_cast<std::size_t>(column_) < line.size())
    line.resize(static_cast<std::size_t>(column_));
}

void ConsoleScreen::RedrawText() {
  pending_ += "\x1b[0m\x1b[2J\x1b[H";
  for (std::size_t row = 0; row < shadow_.size(); ++row) {
    if (row > 0) pending_ += "\r\n";
    for (const std::string& cell : shadow_[row]) pending_ += cell.empty() ? " " : cell;
  }
  if (static_cast<std::size_t>(column_) != shadow_.back().size()) {
    pending_ += "\r";
    if (column_ > 0) pending_ += "\x1b[" + std::to_string(column_) + "C";
  }
}

void ConsoleScreen::PutControl(uint8_t code) {
  pending_ += static_cast<char>(code);
  if (code == CarriageReturn) column_ = 0;
  if (code == Backspace && column_ > 0) --column_;
  if (code == LineFeed) NewShadowLine();
  if (code == CarriageReturn || code == LineFeed) lineOpen_ = false;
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
  lineOpen_ = false;
  shadow_ = {{}};
}

void ConsoleScreen::Flush() {
  if (pending_.empty()) return;
  written_ += pending_.size();
  if (capture_ != nullptr) {
    *capture_ += pending_;
  } else {
    WriteToStandardOutput(pending_);
  }
  pending_.clear();
}

}  // namespace pcsim
