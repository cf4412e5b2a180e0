// Numbers as the simulated PC's messages show them: hexadecimal digits,
// zero-filled to a fixed width. Every hexadecimal number the simulated PC
// writes comes from here.
#pragma once

#include <string>

namespace pcsim {

enum class HexLetters { Upper, Lower };

// `value` in `digits` hexadecimal digits (more when it needs them): upper
// case as a PC shows numbers, lower case in the escapes of shown texts.
std::string HexText(unsigned value, int digits, HexLetters letters = HexLetters::Upper);

}  // namespace pcsim
