// The control characters the console acts on, written by a program or typed.
#pragma once

#include <cstdint>

namespace pcsim {

constexpr uint8_t Bell = 0x07;
constexpr uint8_t Backspace = 0x08;
constexpr uint8_t LineFeed = 0x0A;
constexpr uint8_t CarriageReturn = 0x0D;
constexpr uint8_t Escape = 0x1B;

}  // namespace pcsim
