// The console conventions shared by the programs: print items and the
// line-fit rule, number forms, command-line text, reading numbers, numeric
// questions, keys, clear screen and beep.
#pragma once

#include <cstdint>

#include "single.h"
#include "text.h"

// ---- Output ---------------------------------------------------------------

constexpr uint16_t ScreenWidth = 80;

// Writes one print item under the line-fit rule: when the line already
// holds c > 0 characters and the item is longer than 80 - c, the line is
// ended first. At the start of a line an item is written directly and
// wraps at the screen's edge.
void PrintItem(const Text& item);
void PrintItem(const char* item);  // the same for a literal, without a copy
void EndLine();
// Characters on the current line (the screen wraps at 80).
uint16_t CurrentColumn();
// Each program starts at the first column, as DOS leaves it after the
// command line; so does a run in the same process as another (the unit
// tests, the fuzzing), whatever line the one before left open.
void StartAtFirstColumn();

// Print items one after another, then end the line.
template <class... Items>
void PrintLine(const Items&... items) {
  (PrintItem(items), ...);
  EndLine();
}
// The same without ending the line (a print list that ends with ";").
template <class... Items>
void PrintPart(const Items&... items) {
  (PrintItem(items), ...);
}
inline void PrintEmptyLine() {
  EndLine();
}
// Prints each line of `lines` (lines separated by '\n'; the last one needs
// none) as one print item followed by the line end: the same as one
// PrintLine per line, in less code for the long explanations.
void PrintLines(const char* lines);

// A line for the person at the screen, kept out of standard output: a
// program's word about its output, where the output is a file. Give it
// where the output's line is ended.
void PrintAsideLine(const Text& line);

// For a program whose output no one needs to watch (VIDCAP's profile):
// the screen that would show the output going elsewhere shows only what
// ShowOnScreen writes. Whether there is one (platform.h says when).
bool KeepOutputOffScreen();
// `text` on that screen alone, carriage returns and line feeds acting.
void ShowOnScreen(const Text& text);

void ClearScreen();
// The bell, through DOS direct console output (INT 21h, AH = 06h, DL = 07h).
void Beep();

// Prints "Overflow" on a line of its own and ends the program
// (OverflowExitCode, exit_codes.h).
[[noreturn]] void StopOnOverflow();

// ---- Number forms -----------------------------------------------------------

// A sign position (a blank, or "-"), then the digits.
Text StringNumberForm(int32_t value);
Text StringNumberForm(Single value);
// The string-number form followed by one blank: how a number prints.
Text NumberForm(int32_t value);
Text NumberForm(Single value);
// The string-number form without its sign blank ("1024", "-5").
Text TrimmedNumber(int32_t value);
Text TrimmedNumber(Single value);
// Upper-case hexadecimal digits, no leading zeros (0 gives "0"); a negative
// value gives its 32-bit two's complement.
Text HexForm(int32_t value);
// The same forms added to the end of a text, which spares a text of their
// own when a longer one is being built.
void AppendTrimmedNumber(Text& text, Single value);
void AppendHexForm(Text& text, int32_t value);

// ---- Command line -----------------------------------------------------------

// The DOS command tail without its leading blanks, ending before the
// carriage return (or a zero byte), letters a to z upper-cased; trailing
// blanks stay.
Text CommandLineText();

// ---- Reading numbers --------------------------------------------------------

struct NumberReading {
  Single value;           // the number, rounded to single precision
  bool found = false;     // the text began with a number
  bool overflow = false;  // too large in magnitude for a single
  uint16_t end = 0;       // index just past the number's last character
};
// Reads a decimal number (blanks inside it ignored, E or D exponents, &H hex,
// &O or & octal) from the start of the text; a text that does not begin
// with a number reads as 0 (found = false).
NumberReading ReadNumber(const Text& text);
// The same; a number too large for a single stops the program with "Overflow".
Single ReadDecimal(const Text& text);

struct HexReading {
  int32_t value = 0;        // up to FFFFh a signed 16-bit value, above it signed 32-bit
  bool found = false;       // the text begins with a hexadecimal digit
  bool tooLong = false;     // more than eight significant digits (value is then 0)
  uint16_t digitCount = 0;  // hexadecimal digits read
};
// Reads the hexadecimal digits from the start of the text up to the first
// other character (blanks are not skipped).
HexReading ReadHexadecimal(const Text& text);

// ---- Input ------------------------------------------------------------------

// Numeric questions: the prompt (with "? " added when `addQuestionMark`),
// then a typed reply; a reply that is not one valid number brings
// "Redo from start" and the question again. A reply too large for the
// single that AskSingle gives stops the program with "Overflow"; the 16-bit
// question refuses it like any reply outside its range. Keys typed by a
// person are edited here: a printable key is kept and shown, Backspace rubs
// out, Esc rubs out the whole reply, Enter ends it, extended keys are
// ignored, and Ctrl-C shows "^C" and ends the program (InterruptExitCode, exit_codes.h).
Single AskSingle(const Text& prompt, bool addQuestionMark);
int16_t AskInteger(const Text& prompt, bool addQuestionMark);

// Empty when no key is waiting; one character for an ordinary key; character
// 0 and the scan code for an extended key.
Text PollKey();
// Polls until a key comes.
Text WaitForKey();
