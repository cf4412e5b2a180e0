// Numbers as the simulated PC's messages show them: upper-case hexadecimal
// digits, zero-filled to a fixed width.
#pragma once

#include <string>

namespace pcsim {

// `value` in `digits` hexadecimal digits (more when it needs them).
std::string HexText(unsigned value, int digits);

}  // namespace pcsim
