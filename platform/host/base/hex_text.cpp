#include "platform/host/base/hex_text.h"

#include <cstdio>

namespace pcsim {

std::string HexText(unsigned value, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*X", digits, value);
  return text;
}

}  // namespace pcsim
