/*
 * Turns the program's text into bytes for a terminal, a plain stream or a capture string. Writes
 * collect in `pending_`, and Flush alone sends them on. For a terminal, `shadow_` and `column_`
 * follow the text and the cursor, so that RedrawText can bring the text back after a picture; a
 * change to what is sent must keep them in step. A mirror screen, when it shows the output, is
 * given the same calls and does its own conversion.
 */
#include "platform/host/console/console_screen.h"

#include <unistd.h>

#include "common/platform.h"
#include "platform/host/base/device_writes.h"  // WriteWhole, WriteFault
#include "platform/host/console/control_characters.h"
#include "platform/host/console/cp437.h"
#include "platform/host/console/terminal_traits.h"  // TerminalTakesEscapes

namespace pcsim {
namespace {

constexpr int ScreenColumns = 80;
constexpr std::size_t ScreenRows = 25;
constexpr std::size_t FlushThreshold = 8192;

}  // namespace

ConsoleScreen::ConsoleScreen(bool terminal, std::string* capture, int device)
    : terminal_(terminal),
      escapes_(terminal && TerminalTakesEscapes()),
      capture_(capture),
      device_(device) {}

ConsoleScreen::~ConsoleScreen() {
  Flush();
  // The screen owns a device other than standard output and closes it, after the flush that still
  // needs it. A capturing screen never writes to its device and leaves it open.
  if (device_ != STDOUT_FILENO && capture_ == nullptr) close(device_);
}

void ConsoleScreen::PutGlyph(uint8_t code) {
  // A stream gets the code page byte itself, with no wrapping and no column count.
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
    // The break is sent explicitly: after the 80th glyph `column_` goes from 79 to 80, then back
    // to 0 on a new row, whatever the terminal's own width is.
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
    // The cursor can stand beyond the row's end, for instance after a line feed without a carriage
    // return. With 3 cells and column 5, two empty cells are added before the glyph; RedrawText
    // shows them as spaces.
    line.resize(at);
    line.push_back(glyph);
  }
}

void ConsoleScreen::NewShadowLine() {
  // The last row is the one being written. Beyond 25 rows the oldest is dropped.
  shadow_.emplace_back();
  if (shadow_.size() > ScreenRows) shadow_.pop_front();
}

void ConsoleScreen::EchoTyped(uint8_t byte) {
  pending_ += static_cast<char>(byte);
  // Typed bytes arrive as UTF-8, where continuation bytes have the form 10xxxxxx. For C3 A9, C3
  // opens a cell and moves the cursor, then A9 joins that cell, so the character counts as one
  // column.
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
  // Steps back, overwrites the character with a space and steps back again. At column 0 nothing
  // happens, so erasing never reaches the row above.
  pending_ += "\b \b";
  --column_;
  std::vector<std::string>& line = shadow_.back();
  if (static_cast<std::size_t>(column_) < line.size())
    line.resize(static_cast<std::size_t>(column_));
}

void ConsoleScreen::RedrawText() {
  if (!escapes_) {
    // Nothing can be cleared or moved to: the line being written is shown
    // again below the picture, up to where the cursor was.
    const std::vector<std::string>& line = shadow_.back();
    for (std::size_t at = 0; at < static_cast<std::size_t>(column_); ++at) {
      pending_ += at < line.size() && !line[at].empty() ? line[at] : " ";
    }
    lineOpen_ = column_ > 0;
    return;
  }
  // Resets the attributes, clears the screen and homes the cursor before the rows are written
  // again.
  pending_ += "\x1b[0m\x1b[2J\x1b[H";
  for (std::size_t row = 0; row < shadow_.size(); ++row) {
    if (row > 0) pending_ += "\r\n";
    for (const std::string& cell : shadow_[row]) pending_ += cell.empty() ? " " : cell;
  }
  // Printing the rows leaves the cursor at the end of the last one. If a backspace or carriage
  // return had moved it, it is put back: with "abc" and column 1, a return and one step right.
  // Column 0 needs the return alone, since terminals take a count of 0 as 1.
  if (static_cast<std::size_t>(column_) != shadow_.back().size()) {
    pending_ += "\r";
    if (column_ > 0) pending_ += "\x1b[" + std::to_string(column_) + "C";
  }
}

void ConsoleScreen::PutControl(uint8_t code) {
  pending_ += static_cast<char>(code);
  if (code == CarriageReturn) column_ = 0;
  if (code == Backspace && column_ > 0) --column_;
  // A line feed keeps `column_`, so the next glyph lands below the cursor and not at the left
  // edge.
  if (code == LineFeed) NewShadowLine();
  if (code == CarriageReturn || code == LineFeed) lineOpen_ = false;
}

void ConsoleScreen::WriteText(const uint8_t* bytes, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) PutGlyph(bytes[i]);
  if (MirrorShowsOutput()) mirror_->WriteText(bytes, count);
  if (pending_.size() > FlushThreshold) Flush();
}

void ConsoleScreen::WriteTextHereOnly(const std::vector<uint8_t>& bytes) {
  // The mirror is left out because ConsoleEndReply sends a reply here that was already echoed
  // there key by key.
  for (uint8_t byte : bytes) PutGlyph(byte);
}

void ConsoleScreen::WriteCharacter(uint8_t code) {
  if (MirrorShowsOutput()) mirror_->WriteCharacter(code);
  // Only these four codes act on a terminal; other control codes are drawn as glyphs. A stream
  // gets all of them as plain bytes.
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
  if (MirrorShowsOutput()) mirror_->EndLine();
}

void ConsoleScreen::Clear() {
  if (!terminal_) {
    pending_ += "\x0c";
  } else if (escapes_) {
    pending_ += "\x1b[2J\x1b[H";
  } else if (lineOpen_) {
    pending_ += "\r\n";  // the text after the clear begins a line of its own
  }
  if (MirrorShowsOutput()) mirror_->Clear();
  column_ = 0;
  lineOpen_ = false;
  // One empty row, not none: PutCell and others use `shadow_.back()`, which needs a row to exist.
  shadow_ = {{}};
}

void ConsoleScreen::Flush() {
  // The mirror has pending text of its own, so it is flushed even when this screen has nothing to
  // send.
  if (mirror_) mirror_->Flush();
  if (pending_.empty()) return;
  // Once a write has failed the rest is dropped: tried again, it could
  // fail for ever, and what it would add no longer fits what is lost.
  if (!fault_.empty()) {
    pending_.clear();
    return;
  }
  written_ += pending_.size();
  if (capture_ != nullptr) {
    *capture_ += pending_;
  } else if (int error = WriteWhole(device_, pending_.data(), pending_.size()); error != 0) {
    // The fault is only recorded, since the destructor flushes too. Later flushes see it and
    // discard their text.
    fault_ = WriteFault(device_ == STDOUT_FILENO ? "standard output" : "the terminal", error);
  }
  pending_.clear();
}

}  // namespace pcsim
