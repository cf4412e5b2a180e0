/*
 * Turns the bytes a terminal sends after ESC into PC scan codes, keeping no state between calls. A
 * reader collects bytes one at a time, asking IsCompleteEscapeSequence after each whether to stop,
 * then hands the whole to ScanCodeOfEscapeSequence. That finds the key by the last letter, or by
 * the number in front of a closing '~'. A key typed with Alt arrives as ESC and one byte, and goes
 * to ScanCodeOfAltKey instead.
 */
#include "platform/host/console/escape_sequences.h"

#include <cstddef>

namespace pcsim {
namespace {

constexpr uint8_t Home = 0x47;
constexpr uint8_t Up = 0x48;
constexpr uint8_t PageUp = 0x49;
constexpr uint8_t Left = 0x4B;
constexpr uint8_t Right = 0x4D;
constexpr uint8_t End = 0x4F;
constexpr uint8_t Down = 0x50;
constexpr uint8_t PageDown = 0x51;
constexpr uint8_t Insert = 0x52;
constexpr uint8_t Delete = 0x53;
constexpr uint8_t F1 = 0x3B;  // F1-F10 are 3Bh-44h
constexpr uint8_t F11 = 0x85;
constexpr uint8_t F12 = 0x86;

bool IsFinalByte(char c) {
  return c >= 0x40 && c <= 0x7E;
}

std::optional<uint8_t> ScanCodeOfLetter(char letter) {
  switch (letter) {
    case 'A':
      return Up;
    case 'B':
      return Down;
    case 'C':
      return Right;
    case 'D':
      return Left;
    case 'H':
      return Home;
    case 'F':
      return End;
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
      // The four letters are consecutive, as are the scan codes: 'R' gives 3Bh + 2 = 3Dh, F3.
      return static_cast<uint8_t>(F1 + (letter - 'P'));
    default:
      return std::nullopt;
  }
}

// The "ESC [ n ~" keys by their number n.
std::optional<uint8_t> ScanCodeOfNumber(int number) {
  switch (number) {
    case 1:
    case 7:
      return Home;
    case 2:
      return Insert;
    case 3:
      return Delete;
    case 4:
    case 8:
      return End;
    case 5:
      return PageUp;
    case 6:
      return PageDown;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      return static_cast<uint8_t>(F1 + (number - 11));
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
      // The numbers skip 16, so F6 counts from 17: 20 gives 3Bh + 5 + 3 = 43h, F9.
      return static_cast<uint8_t>(F1 + 5 + (number - 17));
    case 23:
      return F11;
    case 24:
      return F12;
    default:
      return std::nullopt;
  }
}

// The first parameter of a control sequence ("[15;2~" gives 15).
int FirstParameter(const std::string& sequence) {
  int number = 0;
  for (std::size_t i = 1; i < sequence.size() && sequence[i] >= '0' && sequence[i] <= '9'; ++i) {
    number = number * 10 + (sequence[i] - '0');
    // Ends a long run of digits before the int can overflow; -1, like the 0 of a sequence without
    // digits, matches no key.
    if (number > 1000) return -1;
  }
  return number;
}

}  // namespace

bool IsCompleteEscapeSequence(const std::string& sequence) {
  if (sequence.empty()) return false;
  if (sequence[0] == 'O') return sequence.size() >= 2;
  if (sequence[0] != '[') return true;
  // '[' is itself in the final byte range, so without this test "[[" would pass as complete and
  // the letter after it would be read as a separate key.
  if (sequence.size() >= 2 && sequence[1] == '[')
    return sequence.size() >= 3;  // Linux console F1-F5
  return sequence.size() >= 2 && IsFinalByte(sequence.back());
}

std::optional<uint8_t> ScanCodeOfEscapeSequence(const std::string& sequence) {
  // The length test drops a lone byte such as "x", which counts as complete, and makes sequence[1]
  // below a real character.
  if (!IsCompleteEscapeSequence(sequence) || sequence.size() < 2) return std::nullopt;
  char final = sequence.back();
  if (sequence[0] == 'O') return sequence.size() == 2 ? ScanCodeOfLetter(final) : std::nullopt;
  if (sequence[0] != '[') return std::nullopt;
  if (sequence[1] == '[') {
    if (sequence.size() == 3 && final >= 'A' && final <= 'E') {
      return static_cast<uint8_t>(F1 + (final - 'A'));
    }
    return std::nullopt;
  }
  if (final == '~') return ScanCodeOfNumber(FirstParameter(sequence));
  return ScanCodeOfLetter(final);
}

std::optional<uint8_t> ScanCodeOfAltKey(uint8_t key) {
  // The PC keyboard's rows of letters: QWERTYUIOP from 10h, ASDFGHJKL from
  // 1Eh, ZXCVBNM from 2Ch.
  static constexpr const char* Rows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
  static constexpr uint8_t RowStarts[] = {0x10, 0x1E, 0x2C};
  if (key >= 'a' && key <= 'z') key = static_cast<uint8_t>(key - 'a' + 'A');
  for (int row = 0; row < 3; ++row) {
    for (int at = 0; Rows[row][at] != '\0'; ++at) {
      // 'd' has become 'D', at index 2 of the second row: 1Eh + 2 = 20h.
      if (Rows[row][at] == key) return static_cast<uint8_t>(RowStarts[row] + at);
    }
  }
  // Alt with 1-9, 0, - and = gives 78h-83h.
  if (key >= '1' && key <= '9') return static_cast<uint8_t>(0x78 + (key - '1'));
  // Only these exact characters match: a shifted one such as '{' gives none.
  switch (key) {
    case '0':
      return 0x81;
    case '-':
      return 0x82;
    case '=':
      return 0x83;
    case '[':
      return 0x1A;
    case ']':
      return 0x1B;
    case ';':
      return 0x27;
    case '\'':
      return 0x28;
    case '`':
      return 0x29;
    case '\\':
      return 0x2B;
    case ',':
      return 0x33;
    case '.':
      return 0x34;
    case '/':
      return 0x35;
    case '\r':
      return 0x1C;
    case 0x7F:
    case 0x08:
      return 0x0E;  // Backspace
    default:
      return std::nullopt;
  }
}

}  // namespace pcsim
