// Text: the byte strings of the programs, of fixed capacity (no heap).
#pragma once

#include <cstddef>
#include <cstdint>

class Text {
 public:
  // Long enough for any text a BIOS really gives; longer ones are cut here.
  // Small, because texts live on the stack of a 64K DOS program.
  static constexpr uint16_t Capacity = 256;

  constexpr Text() = default;
  Text(const char* literal);  // NOLINT: texts are written as literals throughout
  static Text Character(uint8_t code);

  uint16_t Length() const { return length_; }
  bool IsEmpty() const { return length_ == 0; }
  bool IsFull() const { return length_ == Capacity; }
  uint8_t operator[](uint16_t index) const { return index < length_ ? bytes_[index] : 0; }
  const uint8_t* Bytes() const { return bytes_; }
  uint8_t Last() const { return length_ ? bytes_[length_ - 1] : 0; }

  // Appending beyond the capacity drops the excess.
  void Append(uint8_t code);
  void Append(const Text& other);
  void Append(const char* literal);

  // The first `count` characters (all of them when fewer).
  Text Left(uint16_t count) const;
  // `count` characters from `start` (fewer at the end of the text).
  Text Middle(uint16_t start, uint16_t count) const;

  friend bool operator==(const Text& a, const Text& b);
  // The same as comparing with Text(literal), without making that text.
  friend bool operator==(const Text& a, const char* literal);
  friend bool operator!=(const Text& a, const Text& b) { return !(a == b); }

 private:
  uint16_t length_ = 0;
  // Only the first length_ bytes are ever read, so the rest are left
  // unset: a new text costs no clearing and no template of zeros to copy.
  uint8_t bytes_[Capacity];
};

Text operator+(const Text& a, const Text& b);

// Letters a to z become A to Z; every other byte stays.
Text UpperCased(const Text& text);
// Only the blank 20h is removed; tabs and other bytes stay.
Text WithoutLeadingBlanks(const Text& text);
Text WithoutTrailingBlanks(const Text& text);
Text WithoutOuterBlanks(const Text& text);
