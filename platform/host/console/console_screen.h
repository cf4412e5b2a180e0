// The console's output side: standard output (a terminal or not) or, for
// the unit tests, a string.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace pcsim {

class ConsoleScreen {
 public:
  // `terminal`: show control and high bytes as their glyphs, wrap at 80
  // columns as the text screen does, clear with ANSI codes; otherwise write
  // the bytes as they are (clear screen is a form feed). `capture`, when
  // given, receives the output instead of standard output.
  ConsoleScreen(bool terminal, std::string* capture);
  ~ConsoleScreen();
  ConsoleScreen(const ConsoleScreen&) = delete;
  ConsoleScreen& operator=(const ConsoleScreen&) = delete;

  void WriteText(const uint8_t* bytes, std::size_t count);
  void WriteText(const std::vector<uint8_t>& bytes) { WriteText(bytes.data(), bytes.size()); }
  // DOS character output: the bell, backspace, carriage return and line
  // feed act; any other byte is text.
  void WriteCharacter(uint8_t code);
  void EndLine();  // carriage return, line feed
  void Clear();
  bool IsTerminal() const { return terminal_; }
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
  void Flush();
  // Bytes written to the device so far.
  std::size_t BytesWritten() const { return written_; }

 private:
  void PutGlyph(uint8_t code);
  void PutControl(uint8_t code);
  // The copy of the text screen a terminal shows: one string a cell.
  void PutCell(const std::string& glyph);
  void NewShadowLine();

  bool terminal_;
  std::string* capture_;
  std::string pending_;
  int column_ = 0;
  bool lineOpen_ = false;
  std::size_t written_ = 0;
  std::vector<std::vector<std::string>> shadow_ = {{}};
};

}  // namespace pcsim
