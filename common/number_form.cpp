// How numbers are written: integers in full, singles to at most seven
// significant digits, and the hexadecimal form of mode numbers.
#include "console.h"

namespace {

// Seven digits are shown; the eighth decides whether the seventh goes up.
constexpr uint8_t ShownDigits = 7;
// Values of up to seven digits are written without an exponent when the
// point stays within seven places.
constexpr int16_t LongestFixedSpan = 7;

void AppendMagnitude(Text& text, uint32_t magnitude) {
  char reversed[10];
  uint8_t count = 0;
  do {
    reversed[count++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  while (count > 0) text.Append(static_cast<uint8_t>(reversed[--count]));
}

void AppendZeros(Text& text, int16_t count) {
  for (int16_t i = 0; i < count; ++i) text.Append('0');
}

void AppendDigits(Text& text, const uint8_t* digits, uint8_t from, uint8_t to) {
  for (uint8_t i = from; i < to; ++i) text.Append(static_cast<uint8_t>('0' + digits[i]));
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

void AppendFixed(Text& text, const ShownNumber& shown) {
  int16_t wholeDigits = shown.decimalExponent;
  if (wholeDigits >= shown.count) {
    AppendDigits(text, shown.digits, 0, shown.count);
    AppendZeros(text, static_cast<int16_t>(wholeDigits - shown.count));
  } else if (wholeDigits <= 0) {
    text.Append('.');
    AppendZeros(text, static_cast<int16_t>(-wholeDigits));
    AppendDigits(text, shown.digits, 0, shown.count);
  } else {
    AppendDigits(text, shown.digits, 0, static_cast<uint8_t>(wholeDigits));
    text.Append('.');
    AppendDigits(text, shown.digits, static_cast<uint8_t>(wholeDigits), shown.count);
  }
}

void AppendScientific(Text& text, const ShownNumber& shown) {
  AppendDigits(text, shown.digits, 0, 1);
  if (shown.count > 1) {
    text.Append('.');
    AppendDigits(text, shown.digits, 1, shown.count);
  }
  int16_t exponent = static_cast<int16_t>(shown.decimalExponent - 1);
  text.Append('E');
  text.Append(exponent < 0 ? '-' : '+');
  uint32_t magnitude = static_cast<uint32_t>(exponent < 0 ? -exponent : exponent);
  if (magnitude < 10) text.Append('0');
  AppendMagnitude(text, magnitude);
}

}  // namespace

Text StringNumberForm(int32_t value) {
  Text text;
  text.Append(value < 0 ? '-' : ' ');
  uint32_t magnitude = static_cast<uint32_t>(value);
  if (value < 0) magnitude = 0u - magnitude;
  AppendMagnitude(text, magnitude);
  return text;
}

Text StringNumberForm(Single value) {
  Text text;
  if (value.IsNaN()) {
    text.Append(" NAN");
    return text;
  }
  // -0 is not below zero: it is written as 0.
  text.Append(value.IsNegative() ? '-' : ' ');
  Single magnitude = value.Magnitude();
  if (value.IsInfinite()) {
    text.Append("INF");
    return text;
  }
  if (magnitude == Single()) {
    text.Append('0');
    return text;
  }
  ShownNumber shown = ShownDigitsOf(magnitude);
  // As D * 10^e with D the shown digits: e = decimalExponent - count.
  int16_t exponent = static_cast<int16_t>(shown.decimalExponent - shown.count);
  bool fixed = exponent <= LongestFixedSpan && exponent >= -LongestFixedSpan &&
               shown.decimalExponent <= LongestFixedSpan;
  if (fixed) {
    AppendFixed(text, shown);
  } else {
    AppendScientific(text, shown);
  }
  return text;
}

Text NumberForm(int32_t value) {
  return StringNumberForm(value) + Text(" ");
}
Text NumberForm(Single value) {
  return StringNumberForm(value) + Text(" ");
}

Text TrimmedNumber(int32_t value) {
  return WithoutLeadingBlanks(StringNumberForm(value));
}
Text TrimmedNumber(Single value) {
  return WithoutLeadingBlanks(StringNumberForm(value));
}

Text HexForm(int32_t value) {
  uint32_t bits = static_cast<uint32_t>(value);
  char reversed[8];
  uint8_t count = 0;
  do {
    uint8_t digit = static_cast<uint8_t>(bits & 0xFu);
    reversed[count++] = static_cast<char>(digit < 10 ? '0' + digit : 'A' + digit - 10);
    bits >>= 4;
  } while (bits != 0);
  Text text;
  while (count > 0) text.Append(static_cast<uint8_t>(reversed[--count]));
  return text;
}
