/*
 * Turns single JSON values of a profile into checked C++ values, and throws ProfileFault at the
 * first one that does not fit. The narrower readers rest on the wider ones: bytes and words go
 * through ReadNumber, far addresses and hex bytes through ReadString, and mode keys share
 * ParseHexNumber with the numbers given as strings. The path handed in serves the fault message
 * alone and never changes the result. No state is kept between calls, so the readers may be called
 * in any order.
 */
#include "platform/host/profile/profile_fields.h"

#include <cmath>
#include <cstddef>
#include <cstdio>

#include "platform/host/base/hex_text.h"
#include "platform/host/profile/shown_text.h"

namespace pcsim {

// Each character becomes one byte, a minus sign included, so BigIntegerDigits gives back exactly
// the text put in.
Json BigInteger(const std::string& digits) {
  return Json::binary(std::vector<uint8_t>(digits.begin(), digits.end()), BigIntegerSubtype);
}

std::optional<std::string> BigIntegerDigits(const Json& value) {
  // The kind is tested first because get_binary throws the library's own exception for a value
  // that is not binary.
  if (!value.is_binary() || !value.get_binary().has_subtype() ||
      value.get_binary().subtype() != BigIntegerSubtype) {
    return std::nullopt;
  }
  const auto& bytes = value.get_binary();
  return std::string(bytes.begin(), bytes.end());
}

std::string JsonTypeName(const Json& value) {
  // This goes before the switch: a kept big integer has the binary type and would otherwise be
  // named "a value of another kind".
  if (BigIntegerDigits(value)) return "a number";
  switch (value.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return "a boolean";
    case Json::value_t::number_float:
      return "a number with a fraction or an exponent";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
      return "a number";
    case Json::value_t::string:
      return "a string";
    case Json::value_t::array:
      return "an array";
    case Json::value_t::object:
      return "an object";
    default:
      return "a value of another kind";
  }
}

void RequireObject(const Json& value, const std::string& path) {
  if (!value.is_object()) {
    throw ProfileFault(path, "expected an object, found " + JsonTypeName(value));
  }
}

namespace {

// Gives -1 for a character that is no hex digit. Code that shifts the result into a number has to
// check the digits first, as -1 would set every bit.
int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// An empty range at or before the end of the text counts as all digits, so callers that need at
// least one digit check the length themselves.
bool AllHexDigits(const std::string& text, std::size_t from, std::size_t count) {
  if (from + count > text.size()) return false;
  for (std::size_t i = from; i < from + count; ++i) {
    if (HexDigitValue(text[i]) < 0) return false;
  }
  return true;
}

// The four characters must already have passed AllHexDigits. "C000" builds up as Ch, C0h, C00h,
// C000h.
uint16_t HexWord(const std::string& text, std::size_t from) {
  uint16_t word = 0;
  for (std::size_t i = from; i < from + 4; ++i) {
    word = static_cast<uint16_t>(word << 4 | HexDigitValue(text[i]));
  }
  return word;
}

std::string RangeText(uint32_t lowest, uint32_t highest) {
  return " is out of range (" + std::to_string(lowest) + "-" + std::to_string(highest) + ")";
}

// A "0x" string as a value; values beyond 32 bits are reported as out of
// range, like any other.
std::optional<uint64_t> ParseHexNumber(const std::string& text) {
  // At least one digit has to follow the prefix, and the "x" must be a small letter: "0x" and
  // "0X10" are both refused.
  if (text.size() < 3 || text[0] != '0' || text[1] != 'x') return std::nullopt;
  if (!AllHexDigits(text, 2, text.size() - 2)) return std::nullopt;
  uint64_t value = 0;
  for (std::size_t i = 2; i < text.size(); ++i) {
    value = value << 4 | static_cast<uint64_t>(HexDigitValue(text[i]));
    // Stopping here keeps the shift from overflowing however long the string is. The result lies
    // above any 32-bit limit, so the callers' range checks refuse it; leading zeros do no harm,
    // and "0x0000000000105" is still 105h.
    if (value > 0xFFFFFFFFu) return UINT64_MAX;
  }
  return value;
}

// Decodes the UTF-8 of a JSON string into code points, each of which must
// be a Latin-1 byte.
std::vector<uint8_t> Latin1Bytes(const std::string& utf8, const std::string& path,
                                 const std::string& key) {
  std::vector<uint8_t> bytes;
  std::size_t i = 0;
  while (i < utf8.size()) {
    auto lead = static_cast<uint8_t>(utf8[i]);
    uint32_t codePoint = lead;
    std::size_t length = 1;
    // The tests run from the highest lead byte down, so each branch needs a lower bound only. For
    // the bytes C3h A9h the lead gives 3 and a length of 2, and the loop below makes 3 << 6 | 29h
    // = E9h, one Latin-1 byte.
    if (lead >= 0xF0) {
      codePoint = lead & 0x07u;
      length = 4;
    } else if (lead >= 0xE0) {
      codePoint = lead & 0x0Fu;
      length = 3;
    } else if (lead >= 0xC0) {
      codePoint = lead & 0x1Fu;
      length = 2;
    } else if (lead >= 0x80) {
      throw ProfileFault(path, "the text is not valid UTF-8");
    }
    // Checked before the loop, which reads length - 1 bytes past the lead.
    if (i + length > utf8.size()) throw ProfileFault(path, "the text is not valid UTF-8");
    for (std::size_t k = 1; k < length; ++k) {
      codePoint = codePoint << 6 | (static_cast<uint8_t>(utf8[i + k]) & 0x3Fu);
    }
    if (codePoint > 0xFF) {
      throw ProfileFault(path, "character U+" + HexText(codePoint, 4) +
                                   " is above 255 (a text is Latin-1 bytes; give raw bytes as " +
                                   key + "_hex)");
    }
    bytes.push_back(static_cast<uint8_t>(codePoint));
    i += length;
  }
  return bytes;
}

}  // namespace

// Paths and quoted values are escaped and cut as they are made; the whole
// line is escaped once more, so no fault can carry a raw profile text.
ProfileFault::ProfileFault(const std::string& path, const std::string& fault)
    : std::runtime_error(EscapedText(path.empty() ? fault : path + ": " + fault)) {}

std::string FieldPath(const std::string& parent, const std::string& key) {
  return parent.empty() ? ShownText(key) : parent + "." + ShownText(key);
}

std::string Quoted(const std::string& text) {
  return "\"" + ShownText(text) + "\"";
}

bool IsComment(const std::string& key) {
  return !key.empty() && key[0] == '_';
}

// The value under a comment key is not looked at. The library keeps an object's keys sorted, so of
// several unknown keys the first in that order is reported, not the first in the text.
void CheckKeys(const Json& object, const std::string& path,
               const std::vector<std::string>& allowed) {
  for (const auto& [key, value] : object.items()) {
    if (IsComment(key)) continue;
    bool known = false;
    for (const std::string& name : allowed) known = known || key == name;
    if (!known) throw ProfileFault(FieldPath(path, key), "unknown key");
  }
}

uint32_t ReadNumber(const Json& value, const std::string& path, uint32_t lowest, uint32_t highest) {
  // Unsigned has to be asked first, since is_number_integer is true for unsigned values as well.
  if (value.is_number_unsigned()) {
    auto number = value.get<uint64_t>();
    if (number < lowest || number > highest) {
      throw ProfileFault(path, std::to_string(number) + RangeText(lowest, highest));
    }
    return static_cast<uint32_t>(number);
  }
  if (value.is_number_integer()) {  // with a minus sign: only -0 is no negative number
    auto number = value.get<int64_t>();
    if (number == 0 && lowest == 0) return 0;
    throw ProfileFault(path, std::to_string(number) + RangeText(lowest, highest));
  }
  // Such a number does not fit 64 bits, so it is out of every range that can be asked for here.
  if (std::optional<std::string> digits = BigIntegerDigits(value)) {
    throw ProfileFault(path, *digits + RangeText(lowest, highest));
  }
  // A whole number written with a fraction or an exponent.
  if (value.is_number_float()) {
    double number = value.get<double>();
    // Only a whole number outside the range is reported here. With a range of 0-255, 1e3 gives
    // "1000 is out of range", while 1e2 falls through to the last throw, which says that a
    // fraction or an exponent was found.
    if (std::isfinite(number) && std::floor(number) == number &&
        (number < lowest || number > highest)) {
      char shown[32];
      std::snprintf(shown, sizeof shown, "%.17g", number);
      throw ProfileFault(path, shown + RangeText(lowest, highest));
    }
  }
  if (value.is_string()) {
    const auto& text = value.get_ref<const std::string&>();
    std::optional<uint64_t> number = ParseHexNumber(text);
    // Empty means badly formed; a well-formed value that is too large arrives as UINT64_MAX and
    // fails the range check instead.
    if (!number) {
      throw ProfileFault(path,
                         Quoted(text) + " is not a number (an integer or a \"0x\" hex string)");
    }
    if (*number < lowest || *number > highest) {
      throw ProfileFault(path, Quoted(text) + RangeText(lowest, highest));
    }
    return static_cast<uint32_t>(*number);
  }
  throw ProfileFault(
      path, "expected a number (an integer or a \"0x\" hex string), found " + JsonTypeName(value));
}

uint8_t ReadByte(const Json& value, const std::string& path) {
  // The range passed to ReadNumber is what keeps this cast from losing bits.
  return static_cast<uint8_t>(ReadNumber(value, path, 0, 0xFF));
}

uint16_t ReadWord(const Json& value, const std::string& path) {
  return static_cast<uint16_t>(ReadNumber(value, path, 0, 0xFFFF));
}

bool ReadFlag(const Json& value, const std::string& path) {
  if (!value.is_boolean()) {
    throw ProfileFault(path, "expected true or false, found " + JsonTypeName(value));
  }
  return value.get<bool>();
}

std::string ReadString(const Json& value, const std::string& path) {
  if (!value.is_string())
    throw ProfileFault(path, "expected a string, found " + JsonTypeName(value));
  return value.get<std::string>();
}

FarAddress ReadFarAddress(const Json& value, const std::string& path) {
  std::string text = ReadString(value, path);
  // The length is tested first, so the later tests index inside the text. "C000:8000" gives
  // segment C000h and offset 8000h.
  if (text.size() != 9 || text[4] != ':' || !AllHexDigits(text, 0, 4) ||
      !AllHexDigits(text, 5, 4)) {
    throw ProfileFault(
        path, Quoted(text) + " is not a far address (\"SSSS:OOOO\", four hex digits each)");
  }
  return FarAddress{HexWord(text, 0), HexWord(text, 5)};
}

// Keys spelled differently can give one number: "0x105" and "0x0105" both return 105h.
uint16_t ReadModeKey(const std::string& key, const std::string& path, uint16_t highest) {
  std::optional<uint64_t> number = ParseHexNumber(key);
  if (!number) throw ProfileFault(path, "a mode number is a hex string such as \"0x105\"");
  if (*number > highest) throw ProfileFault(path, Quoted(key) + RangeText(0, highest));
  return static_cast<uint16_t>(*number);
}

std::vector<uint8_t> ReadHexBytes(const Json& value, const std::string& path) {
  std::string text = ReadString(value, path);
  // An even length lets the loop below take two digits at a time. An empty string passes and gives
  // no bytes.
  if (text.size() % 2 != 0 || !AllHexDigits(text, 0, text.size())) {
    throw ProfileFault(path, "expected bytes as pairs of hex digits (\"56455341\")");
  }
  std::vector<uint8_t> bytes;
  for (std::size_t i = 0; i < text.size(); i += 2) {
    bytes.push_back(static_cast<uint8_t>(HexDigitValue(text[i]) << 4 | HexDigitValue(text[i + 1])));
  }
  return bytes;
}

// No value means that neither key is there; a key with an empty string gives a present but empty
// vector, so callers can tell the two apart.
std::optional<std::vector<uint8_t>> ReadText(const Json& object, const std::string& key,
                                             const std::string& path) {
  std::string hexKey = key + "_hex";
  bool plain = object.contains(key);
  bool hex = object.contains(hexKey);
  if (plain && hex) {
    throw ProfileFault(FieldPath(path, hexKey), "give " + key + " or " + hexKey + ", not both");
  }
  if (hex) return ReadHexBytes(object.at(hexKey), FieldPath(path, hexKey));
  if (!plain) return std::nullopt;
  std::string fieldPath = FieldPath(path, key);
  return Latin1Bytes(ReadString(object.at(key), fieldPath), fieldPath, key);
}

}  // namespace pcsim
