#pragma once

#include <cstdint>

#include "common/registers.h"

// The 80 x 25 colour text mode.
constexpr uint16_t TextModeNumber = 0x0003;

// VBE function 4F02h; its status is not examined.
void SetVbeMode(uint16_t ModeNumber, RegisterSet& InRegs, RegisterSet& OutRegs);
