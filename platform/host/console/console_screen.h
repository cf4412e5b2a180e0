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
  // The terminal itself showed a line end (its own echo of Enter).
  void LineEndedByTerminal() { column_ = 0; }
  bool IsTerminal() const { return terminal_; }
  // Bytes of the simulated PC's own (terminal codes included), untranslated.
  void WriteRaw(const std::string& bytes) { pending_ += bytes; }
  void Flush();

 private:
  void PutGlyph(uint8_t code);
  void PutControl(uint8_t code);

  bool terminal_;
  std::string* capture_;
  std::string pending_;
  int column_ = 0;
};

}  // namespace pcsim
