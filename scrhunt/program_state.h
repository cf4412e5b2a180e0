// State that every procedure of the mode finder may read.
#pragma once

#include <cstdint>

#include "common/single.h"

// 0: a BIOS-supported mode is wanted; 1: a mode supported in hardware.
extern int16_t HardwareFlag;

// FoundMode when no mode was found, or the user quit.
constexpr Single MinusOne = Single::FromBits(0xBF800000u);
