// Names of parameterised cases: what a failure log shows and what a person
// types back into `ctest -R`, the same in every build. GoogleTest takes
// letters, digits and "_" only, and refuses a name given twice.
#pragma once

#include <cctype>
#include <cstdio>
#include <string>
#include <string_view>

namespace case_names {

// Each word of `text` capitalised, everything but letters and digits
// dropped ("vbe.modes: unknown key" gives "VbeModesUnknownKey").
inline std::string Words(std::string_view text) {
  std::string name;
  bool wordStart = true;
  for (char c : text) {
    unsigned char u = static_cast<unsigned char>(c);
    if (std::isalnum(u) == 0) {
      wordStart = true;
      continue;
    }
    name += wordStart ? static_cast<char>(std::toupper(u)) : c;
    wordStart = false;
  }
  return name;
}

// `value` in upper-case hexadecimal, at least `digits` wide ("4F00").
inline std::string Hex(unsigned long value, int digits) {
  char text[24];
  std::snprintf(text, sizeof text, "%0*lX", digits, value);
  return text;
}

}  // namespace case_names
