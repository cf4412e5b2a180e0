// How numbers are written: integers in full, singles to at most seven
// significant digits, and the hexadecimal form of mode numbers. Every form
// is built in place in the one text it returns: in 16-bit code each
// temporary text costs a copy of its whole buffer.
#include "console.h"

namespace {

// Seven digits are shown; the eighth decides whether the seventh goes up.
constexpr uint8_t ShownDigits = 7;
// Values of up to seven digits are written without an exponent when the
// point stays within seven places.
constexpr int16_t LongestFixedSpan = 7;
// What stands in the sign position of a value that is not below zero: a
// blank in the string-number form, nothing in the trimmed one.
constexpr uint8_t SignBlank = ' ';
constexpr uint8_t NoSign = 0;

void AppendSign(Text& text, bool negative, uint8_t positiveSign) {
  if (negative) {
    text.Append('-');
  } else if (positiveSign != NoSign) {
    text.Append(positiveSign);
  }
}

void AppendMagnitude(Text& text, uint32_t magnitude) {
  char reversed[10];
  uint8_t count = 0;
  do {
    reversed[count++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  while (count > 0) text.Append(static_cast<uint8_t>(reversed[--count]));
}

void AppendInteger(Text& text, int32_t value, uint8_t positiveSign) {
  AppendSign(text, value < 0, positiveSign);
  uint32_t magnitude = static_cast<uint32_t>(value);
  if (value < 0) magnitude = 0u - magnitude;
  AppendMagnitude(text, magnitude);
}

// The digits kept for a positive finite value: digits[0 .. count) with the
// value 0.d0 d1 ... * 10^decimalExponent, no trailing zeros.
struct ShownNumber {
  uint8_t digits[ShownDigits + 1] = {};
  uint8_t count = 0;
  int16_t decimalExponent = 0;
};

ShownNumber ShownDigitsOf(Single magnitude) {
  ShownNumber shown;
  bool moreNonZero = false;
  SignificantDigits(magnitude, shown.digits, ShownDigits + 1, shown.decimalExponent, moreNonZero);
  // Only the eighth digit counts here: 5 or more adds one to the seventh,
  // whatever follows, and the carry may run through every digit.
  if (shown.digits[ShownDigits] >= 5) {
    uint8_t position = ShownDigits;
    bool carry = true;
    while (carry && position > 0) {
      --position;
      carry = shown.digits[position] == 9;
      shown.digits[position] = carry ? 0 : static_cast<uint8_t>(shown.digits[position] + 1);
    }
    if (carry) {
      shown.digits[0] = 1;
      ++shown.decimalExponent;
    }
  }
  shown.count = ShownDigits;
  while (shown.count > 1 && shown.digits[shown.count - 1] == 0) --shown.count;
  return shown;
}

// The shown digits with the point after `wholeDigits` of them: zeros fill
// the places between the point and the digits, or between the digits and a
// point beyond them (which is then left out). The fixed form puts the point
// where the value has it, the scientific form after the first digit.
void AppendDigitsAroundPoint(Text& text, const ShownNumber& shown, int16_t wholeDigits) {
  int16_t first = wholeDigits < 0 ? wholeDigits : 0;
  int16_t end = wholeDigits > shown.count ? wholeDigits : shown.count;
  for (int16_t place = first; place < end; ++place) {
    if (place == wholeDigits) text.Append('.');
    bool isDigit = place >= 0 && place < shown.count;
    text.Append(static_cast<uint8_t>('0' + (isDigit ? shown.digits[place] : 0)));
  }
}

// The exponent of the scientific form: a sign and at least two digits (a
// single's decimal exponent never reaches three).
void AppendExponent(Text& text, int16_t exponent) {
  text.Append('E');
  text.Append(exponent < 0 ? '-' : '+');
  uint16_t magnitude = static_cast<uint16_t>(exponent < 0 ? -exponent : exponent);
  text.Append(static_cast<uint8_t>('0' + magnitude / 10));
  text.Append(static_cast<uint8_t>('0' + magnitude % 10));
}

void AppendSingle(Text& text, Single value, uint8_t positiveSign) {
  if (value.IsNaN()) {
    AppendSign(text, false, positiveSign);
    text.Append("NAN");
    return;
  }
  // -0 is not below zero: it is written as 0.
  AppendSign(text, value.IsNegative(), positiveSign);
  Single magnitude = value.Magnitude();
  if (value.IsInfinite()) {
    text.Append("INF");
    return;
  }
  if (magnitude == Single()) {
    text.Append('0');
    return;
  }
  ShownNumber shown = ShownDigitsOf(magnitude);
  // As D * 10^e with D the shown digits: e = decimalExponent - count.
  int16_t exponent = static_cast<int16_t>(shown.decimalExponent - shown.count);
  bool fixed = exponent <= LongestFixedSpan && exponent >= -LongestFixedSpan &&
               shown.decimalExponent <= LongestFixedSpan;
  if (fixed) {
    AppendDigitsAroundPoint(text, shown, shown.decimalExponent);
    return;
  }
  // A point after the only digit is left out, as in the fixed form.
  AppendDigitsAroundPoint(text, shown, 1);
  AppendExponent(text, static_cast<int16_t>(shown.decimalExponent - 1));
}

}  // namespace

Text StringNumberForm(int32_t value) {
  Text text;
  AppendInteger(text, value, SignBlank);
  return text;
}

Text StringNumberForm(Single value) {
  Text text;
  AppendSingle(text, value, SignBlank);
  return text;
}

Text NumberForm(int32_t value) {
  Text text;
  AppendInteger(text, value, SignBlank);
  text.Append(' ');
  return text;
}
Text NumberForm(Single value) {
  Text text;
  AppendSingle(text, value, SignBlank);
  text.Append(' ');
  return text;
}

Text TrimmedNumber(int32_t value) {
  Text text;
  AppendInteger(text, value, NoSign);
  return text;
}
Text TrimmedNumber(Single value) {
  Text text;
  AppendSingle(text, value, NoSign);
  return text;
}

void AppendTrimmedNumber(Text& text, Single value) {
  AppendSingle(text, value, NoSign);
}

void AppendHexForm(Text& text, int32_t value) {
  uint32_t bits = static_cast<uint32_t>(value);
  char reversed[8];
  uint8_t count = 0;
  do {
    uint8_t digit = static_cast<uint8_t>(bits & 0xFu);
    reversed[count++] = static_cast<char>(digit < 10 ? '0' + digit : 'A' + digit - 10);
    bits >>= 4;
  } while (bits != 0);
  while (count > 0) text.Append(static_cast<uint8_t>(reversed[--count]));
}

Text HexForm(int32_t value) {
  Text text;
  AppendHexForm(text, value);
  return text;
}
