// One line per check: its name and "ok", or "FAILED" and what was seen.
#pragma once

#include "common/console.h"

inline void Report(const Text& name, bool passed, const Text& seen = Text()) {
  if (passed) {
    PrintLine(name, ": ok");
  } else {
    PrintLine(name, ": FAILED ", seen);
  }
}

inline Text Hex(uint16_t value) {
  return HexForm(value) + "h";
}
