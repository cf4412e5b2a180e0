// The console's output side: standard output (a terminal or not) or, for
// the unit tests, a string.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace pcsim {

class ConsoleScreen {
 public:
  // `terminal`: show control and high bytes as their glyphs, wrap at 80
  // columns as the text screen does, clear with ANSI codes (a terminal that
  // takes no escape sequences only gets a line end); otherwise write the
  // bytes as they are (clear screen is a form feed). `capture`, when given,
  // receives the output instead of the file descriptor `device`.
  ConsoleScreen(bool terminal, std::string* capture, int device = STDOUT_FILENO);
  ~ConsoleScreen();
  ConsoleScreen(const ConsoleScreen&) = delete;
  ConsoleScreen& operator=(const ConsoleScreen&) = delete;

  // The program's text, the line ends and the clear screen go to the
  // mirror too, when there is one.
  void WriteText(const uint8_t* bytes, std::size_t count);
  void WriteText(const std::vector<uint8_t>& bytes) { WriteText(bytes.data(), bytes.size()); }
  // Text for this device alone (a reply the mirror has shown as it was typed).
  void WriteTextHereOnly(const std::vector<uint8_t>& bytes);
  // DOS character output: the bell, backspace, carriage return and line
  // feed act; any other byte is text.
  void WriteCharacter(uint8_t code);
  void EndLine();  // carriage return, line feed
  void Clear();
  bool IsTerminal() const { return terminal_; }
  // Whether the terminal takes escape sequences (TERM is not dumb).
  bool TakesEscapes() const { return escapes_; }
  int Device() const { return device_; }
  // The terminal the person typing sees, when the output goes elsewhere:
  // it shows everything the program writes, as a terminal on the output would.
  void SetMirror(std::unique_ptr<ConsoleScreen> mirror) { mirror_ = std::move(mirror); }
  ConsoleScreen* Mirror() const { return mirror_.get(); }
  // From now on the mirror shows none of the program's output: only what
  // is written to it directly (VIDCAP's progress and summary).
  void KeepOutputOffMirror() { mirrorShowsOutput_ = false; }
  bool MirrorShowsOutput() const { return mirror_ && mirrorShowsOutput_; }
  // Whether the current line holds anything.
  bool LineOpen() const { return lineOpen_; }
  // A byte typed into a reply, shown as the terminal sent it (a character
  // of several UTF-8 bytes takes one cell); and the last one rubbed out.
  void EchoTyped(uint8_t byte);
  void EraseTyped();
  // Bytes of the simulated PC's own (terminal codes included), untranslated,
  // never part of the text screen.
  void WriteRaw(const std::string& bytes) { pending_ += bytes; }
  // Clears the terminal and shows the text screen's last 25 lines again,
  // the cursor where it was (after a picture of a graphics mode).
  void RedrawText();
  // A write that fails or falls short stops the machine (exit code 5)
  // and keeps its fault; nothing is written after it.
  void Flush();
  // The fault of this device's or the mirror's failed write; empty while
  // everything has been written.
  const std::string& Fault() const { return fault_.empty() && mirror_ ? mirror_->Fault() : fault_; }
  // Bytes written to the device so far.
  std::size_t BytesWritten() const { return written_; }

 private:
  void PutGlyph(uint8_t code);
  void PutControl(uint8_t code);
  // The copy of the text screen a terminal shows: one string a cell.
  void PutCell(const std::string& glyph);
  void NewShadowLine();

  bool terminal_;
  bool escapes_;
  std::string* capture_;
  int device_;
  std::unique_ptr<ConsoleScreen> mirror_;
  bool mirrorShowsOutput_ = true;
  std::string pending_;
  int column_ = 0;
  bool lineOpen_ = false;
  std::size_t written_ = 0;
  std::string fault_;
  // A queue: each new line drops the oldest, a string console's thousands
  // of lines among them, without moving the other 24.
  std::deque<std::vector<std::string>> shadow_ = {{}};
};

}  // namespace pcsim
