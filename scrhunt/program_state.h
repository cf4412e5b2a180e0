// State that every procedure of the mode finder may read.
#pragma once

#include <cstdint>

// 0: a BIOS-supported mode is wanted; 1: a mode supported in hardware.
extern int16_t HardwareFlag;
