// Reading numbers from texts: the command line and the replies to numeric
// questions (decimal, &H hexadecimal, &O octal) and the mode texts
// (bare hexadecimal).
#include "console.h"

namespace {

// TryDecimalToSingle needs no more than 120 significant digits; the rest
// only matter as "something non-zero follows".
constexpr uint16_t KeptDigits = 128;
// Any exponent beyond this overflows or vanishes whatever the digits (a text
// holds at most Text::Capacity of them, so they shift it by less than 300),
// so counting stops there; the count then still fits 16 bits.
constexpr int16_t ExponentLimit = 1000;
constexpr uint8_t HexDigitBits = 4;
constexpr uint8_t OctalDigitBits = 3;
constexpr uint8_t MostHexDigits = 8;

bool IsSkippedBeforeNumber(uint8_t code) {
  return code == ' ' || code == '\t' || code == '\n';
}
bool IsIgnoredInsideNumber(uint8_t code) {
  return IsSkippedBeforeNumber(code) || code == '\r';
}
bool IsDecimalDigit(uint8_t code) {
  return code >= '0' && code <= '9';
}
bool IsExponentLetter(uint8_t code) {
  return code == 'E' || code == 'e' || code == 'D' || code == 'd';
}

// The value of a digit of base 2^bitsPerDigit (8 or 16), or -1.
int8_t DigitValue(uint8_t code, uint8_t bitsPerDigit) {
  int8_t value = -1;
  if (code >= '0' && code <= '9') value = static_cast<int8_t>(code - '0');
  if (code >= 'A' && code <= 'F') value = static_cast<int8_t>(code - 'A' + 10);
  if (code >= 'a' && code <= 'f') value = static_cast<int8_t>(code - 'a' + 10);
  return value >= 0 && value < (1 << bitsPerDigit) ? value : -1;
}

// Up to FFFFh a signed 16-bit number, above it a signed 32-bit one.
int32_t SignedFromBits(uint32_t bits) {
  if (bits <= 0xFFFFu) return static_cast<int16_t>(static_cast<uint16_t>(bits));
  return static_cast<int32_t>(bits);
}

// Steps through the characters of a decimal number, passing over the
// blanks, tabs and line ends that may stand between them. `end` stays just
// past the last character taken, so blanks after the number are not part
// of it.
class NumberCursor {
 public:
  NumberCursor(const Text& text, uint16_t start) : text_(text), end_(start) {}
  // The next character that counts, or 0 at the end of the text.
  uint8_t Peek() {
    next_ = end_;
    while (next_ < text_.Length() && IsIgnoredInsideNumber(text_[next_])) ++next_;
    return next_ < text_.Length() ? text_[next_] : 0;
  }
  // Takes the character Peek gave.
  void Take() { end_ = static_cast<uint16_t>(next_ + 1); }
  uint16_t End() const { return end_; }

 private:
  const Text& text_;
  uint16_t end_;
  uint16_t next_ = 0;
};

// Takes a "+" or "-" when one comes next; says whether it was "-".
bool TakeSign(NumberCursor& cursor) {
  uint8_t code = cursor.Peek();
  if (code != '+' && code != '-') return false;
  cursor.Take();
  return code == '-';
}

// The significant digits of a decimal number: value = digits * 10^exponent.
class DecimalDigits {
 public:
  void Add(uint8_t digit, bool afterPoint) {
    if (count_ == 0 && digit == 0) {
      // Leading zeros: only their place after the point counts.
      if (afterPoint) --exponent_;
      return;
    }
    if (count_ < KeptDigits) {
      digits_[count_++] = digit;
      if (afterPoint) --exponent_;
      return;
    }
    if (!afterPoint) ++exponent_;
    if (digit != 0) truncated_ = true;
  }
  bool ToSingle(bool negative, int16_t writtenExponent, Single& result) const {
    return TryDecimalToSingle(negative, digits_, count_, exponent_ + writtenExponent, truncated_,
                              result);
  }

 private:
  uint8_t digits_[KeptDigits] = {};
  uint16_t count_ = 0;
  int16_t exponent_ = 0;  // within +-Text::Capacity
  bool truncated_ = false;
};

// "&H" hexadecimal, "&O" or a bare "&" octal; `start` is just past the "&".
// No blanks are passed over here. A prefix without digits reads as 0; a
// value beyond 32 bits is an overflow.
NumberReading ReadPrefixedInteger(const Text& text, uint16_t start) {
  uint16_t position = start;
  uint8_t bitsPerDigit = OctalDigitBits;
  uint8_t letter = text[position];
  if (position < text.Length() && (letter == 'H' || letter == 'h')) {
    bitsPerDigit = HexDigitBits;
    ++position;
  } else if (position < text.Length() && (letter == 'O' || letter == 'o')) {
    ++position;
  }
  NumberReading reading;
  reading.found = true;
  uint32_t bits = 0;
  for (; position < text.Length(); ++position) {
    int8_t digit = DigitValue(text[position], bitsPerDigit);
    if (digit < 0) break;
    if ((bits >> (32 - bitsPerDigit)) != 0) reading.overflow = true;
    bits = (bits << bitsPerDigit) | static_cast<uint32_t>(digit);
  }
  reading.end = position;
  if (!reading.overflow) reading.value = Single::FromInteger(SignedFromBits(bits));
  return reading;
}

}  // namespace

NumberReading ReadNumber(const Text& text) {
  uint16_t start = 0;
  while (start < text.Length() && IsSkippedBeforeNumber(text[start])) ++start;
  if (start < text.Length() && text[start] == '&') {
    return ReadPrefixedInteger(text, static_cast<uint16_t>(start + 1));
  }

  NumberReading reading;
  NumberCursor cursor(text, start);
  // The first character must start the number itself: the blanks before it
  // were skipped above, and a carriage return there ends the text.
  uint8_t first = start < text.Length() ? text[start] : 0;
  if (!(first == '+' || first == '-' || first == '.' || IsDecimalDigit(first))) return reading;
  reading.found = true;

  bool negative = TakeSign(cursor);
  DecimalDigits digits;
  bool afterPoint = false;
  for (;; cursor.Take()) {
    uint8_t code = cursor.Peek();
    if (IsDecimalDigit(code)) {
      digits.Add(static_cast<uint8_t>(code - '0'), afterPoint);
    } else if (code == '.' && !afterPoint) {
      afterPoint = true;
    } else {
      break;
    }
  }
  int16_t writtenExponent = 0;
  if (IsExponentLetter(cursor.Peek())) {
    cursor.Take();
    bool negativeExponent = TakeSign(cursor);
    for (uint8_t code = cursor.Peek(); IsDecimalDigit(code); code = cursor.Peek()) {
      if (writtenExponent < ExponentLimit) {
        writtenExponent = static_cast<int16_t>(writtenExponent * 10 + (code - '0'));
      }
      cursor.Take();
    }
    if (negativeExponent) writtenExponent = static_cast<int16_t>(-writtenExponent);
  }
  reading.end = cursor.End();
  Single value;
  if (digits.ToSingle(negative, writtenExponent, value)) {
    reading.value = value;
  } else {
    reading.overflow = true;
  }
  return reading;
}

Single ReadDecimal(const Text& text) {
  NumberReading reading = ReadNumber(text);
  if (reading.overflow) StopOnOverflow();
  return reading.value;
}

HexReading ReadHexadecimal(const Text& text) {
  HexReading reading;
  uint32_t bits = 0;
  uint16_t significant = 0;
  for (uint16_t i = 0; i < text.Length(); ++i) {
    int8_t digit = DigitValue(text[i], HexDigitBits);
    if (digit < 0) break;
    ++reading.digitCount;
    if (significant == 0 && digit == 0) continue;
    ++significant;
    if (significant <= MostHexDigits) bits = (bits << HexDigitBits) | static_cast<uint32_t>(digit);
  }
  reading.found = reading.digitCount > 0;
  if (significant > MostHexDigits) {
    reading.tooLong = true;
  } else {
    reading.value = SignedFromBits(bits);
  }
  return reading;
}
