// The "modes" member of the captured profile's "vbe" section.
#pragma once

#include "common/buffer.h"
#include "vidcap/vbe_capture.h"

// Asks 4F01h for each mode of the list once and writes the "modes" member.
void WriteModes(const CapturedItem& ModeList, RealModeBuffer& ModeBlock);
