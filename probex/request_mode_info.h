// The BIOS's mode information for one mode.
#pragma once

#include <cstdint>

#include "common/buffer.h"
#include "common/registers.h"

// Asks for the mode information (VBE function 01h) into the reply buffer;
// the other fields of the input record keep what they held.
void RequestModeInfo(uint16_t ModeValue, RealModeBuffer& ReplyBuffer, RegisterSet& InRegs,
                     RegisterSet& OutRegs);
