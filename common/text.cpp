#include "text.h"

Text::Text(const char* literal) {
  Append(literal);
}

Text Text::Character(uint8_t code) {
  Text text;
  text.Append(code);
  return text;
}

void Text::Append(uint8_t code) {
  if (length_ < Capacity) bytes_[length_++] = code;
}

// Kept out of line (as Middle below): the compiler weighs inlining by
// instructions, and in 16-bit code, where most of them carry a prefix, a
// copy in each caller costs more bytes than it estimates.
[[gnu::noinline]] void Text::Append(const Text& other) {
  for (uint16_t i = 0; i < other.length_; ++i) Append(other.bytes_[i]);
}

void Text::Append(const char* literal) {
  if (literal == nullptr) return;
  while (*literal != '\0') Append(static_cast<uint8_t>(*literal++));
}

Text Text::Left(uint16_t count) const {
  return Middle(0, count);
}

[[gnu::noinline]] Text Text::Middle(uint16_t start, uint16_t count) const {
  Text part;
  for (uint16_t i = start; i < length_ && part.length_ < count; ++i) part.Append(bytes_[i]);
  return part;
}

bool operator==(const Text& a, const Text& b) {
  if (a.length_ != b.length_) return false;
  for (uint16_t i = 0; i < a.length_; ++i) {
    if (a.bytes_[i] != b.bytes_[i]) return false;
  }
  return true;
}

bool operator==(const Text& a, const char* literal) {
  uint16_t i = 0;
  for (; i < a.length_; ++i) {
    if (literal[i] == '\0' || a.bytes_[i] != static_cast<uint8_t>(literal[i])) return false;
  }
  return literal[i] == '\0';
}

// Out of line, like Append above: PROBEX joins texts in some twenty places.
[[gnu::noinline]] Text operator+(const Text& a, const Text& b) {
  Text joined = a;
  joined.Append(b);
  return joined;
}

Text UpperCased(const Text& text) {
  Text upper;
  for (uint16_t i = 0; i < text.Length(); ++i) {
    uint8_t code = text[i];
    upper.Append(code >= 'a' && code <= 'z' ? static_cast<uint8_t>(code - 'a' + 'A') : code);
  }
  return upper;
}

Text WithoutLeadingBlanks(const Text& text) {
  uint16_t start = 0;
  while (start < text.Length() && text[start] == ' ') ++start;
  return text.Middle(start, text.Length());
}

Text WithoutTrailingBlanks(const Text& text) {
  uint16_t end = text.Length();
  while (end > 0 && text[end - 1] == ' ') --end;
  return text.Left(end);
}

Text WithoutOuterBlanks(const Text& text) {
  return WithoutTrailingBlanks(WithoutLeadingBlanks(text));
}
