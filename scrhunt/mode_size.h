#pragma once

#include <cstdint>

#include "common/buffer.h"
#include "common/single.h"

// A mode's size as the search compares it: pixels for graphics modes,
// columns and rows for text modes.
struct ModeSize {
  Single Width;
  Single Height;
  // False when the BIOS reported a text mode's cell as 0 wide or high: such
  // a mode has no size that could match.
  bool Known = true;
};

// Works the size out of the mode information block in `ModeInfo`. BIOSes
// older than VBE 1.2 give text modes in pixels and the double-scanned
// standard modes at twice their height.
ModeSize SizeOfMode(int16_t ModeNumber, const RealModeBuffer& ModeInfo, bool OlderThanVbe12);
