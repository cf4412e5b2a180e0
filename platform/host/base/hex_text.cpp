/*
 * Lets snprintf take the zero-filled width from `digits`: 0x1F in 4 digits gives 001F.
 */
#include "platform/host/base/hex_text.h"

#include <cstdio>

namespace pcsim {

std::string HexText(unsigned value, int digits, HexLetters letters) {
  char text[16];
  std::snprintf(text, sizeof text, letters == HexLetters::Upper ? "%0*X" : "%0*x", digits, value);
  return text;
}

}  // namespace pcsim
