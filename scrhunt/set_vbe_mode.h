#pragma once

#include <cstdint>

#include "common/registers.h"

// VBE function 4F02h; its status is not examined.
void SetVbeMode(uint16_t ModeNumber, RegisterSet& InRegs, RegisterSet& OutRegs);
