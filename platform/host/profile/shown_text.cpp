#include "platform/host/profile/shown_text.h"

#include <cstddef>
#include <cstdint>

#include "platform/host/base/hex_text.h"

namespace pcsim {
namespace {

constexpr std::size_t LongestShownText = 60;
// A path is wanted whole in a fault line; this is more than any path a
// person types, and still keeps a path of thousands of characters from
// swamping the line.
constexpr std::size_t LongestShownPath = 200;

// The code point at `at` and its length in bytes; length 0 for a byte that
// does not begin a valid UTF-8 sequence.
struct CodePoint {
  uint32_t value = 0;
  std::size_t length = 0;
};

CodePoint DecodeAt(const std::string& text, std::size_t at) {
  auto lead = static_cast<uint8_t>(text[at]);
  if (lead < 0x80) return {lead, 1};
  std::size_t length = lead >= 0xF0 && lead < 0xF5 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
  if (length == 0 || at + length > text.size()) return {};
  uint32_t value = lead & (0x7Fu >> length);
  for (std::size_t k = 1; k < length; ++k) {
    auto next = static_cast<uint8_t>(text[at + k]);
    if ((next & 0xC0) != 0x80) return {};
    value = value << 6 | (next & 0x3Fu);
  }
  constexpr uint32_t Lowest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (value < Lowest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return {};
  return {value, length};
}

bool IsPlainText(const std::string& text, std::size_t mostCharacters) {
  if (text.size() > mostCharacters) return false;
  for (char c : text) {
    if (c < 0x20 || c >= 0x7F) return false;
  }
  return true;
}

std::string Escaped(const std::string& text, std::size_t mostCharacters) {
  // Nearly every key and path of a profile: shown as it stands.
  if (IsPlainText(text, mostCharacters)) return text;
  std::string shown;
  std::size_t characters = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    if (characters == mostCharacters) return shown + "...";
    CodePoint point = DecodeAt(text, at);
    if (point.length == 0) {
      shown += "\\x" + HexText(static_cast<uint8_t>(text[at]), 2, HexLetters::Lower);
      at += 1;
    } else {
      if (point.value >= 0x20 && point.value < 0x7F) {
        shown += static_cast<char>(point.value);
      } else if (point.value > 0xFFFF) {
        shown += "\\U" + HexText(point.value, 8, HexLetters::Lower);
      } else {
        shown += "\\u" + HexText(point.value, 4, HexLetters::Lower);
      }
      at += point.length;
    }
    ++characters;
  }
  return shown;
}

}  // namespace

std::string EscapedText(const std::string& text) {
  return Escaped(text, std::string::npos);
}

std::string ShownText(const std::string& text) {
  return Escaped(text, LongestShownText);
}

std::string ShownPath(const std::string& path) {
  return Escaped(path, LongestShownPath);
}

}  // namespace pcsim
