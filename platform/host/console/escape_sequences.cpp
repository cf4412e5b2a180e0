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
    if (number > 1000) return -1;
  }
  return number;
}

}  // namespace

bool IsCompleteEscapeSequence(const std::string& sequence) {
  if (sequence.empty()) return false;
  if (sequence[0] == 'O') return sequence.size() >= 2;
  if (sequence[0] != '[') return true;
  if (sequence.size() >= 2 && sequence[1] == '[')
    return sequence.size() >= 3;  // Linux console F1-F5
  return sequence.size() >= 2 && IsFinalByte(sequence.back());
}

std::optional<uint8_t> ScanCodeOfEscapeSequence(const std::string& sequence) {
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

}  // namespace pcsim
