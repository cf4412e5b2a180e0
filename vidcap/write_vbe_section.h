// The "vbe" section of the captured profile.
#pragma once

#include "common/buffer.h"
#include "vidcap/vbe_capture.h"

// The controller block's fields, the items where the capture decided, and
// each listed mode's information (asked into `ModeBlock`).
void WriteVbeSection(const VbeCapture& Capture, const RealModeBuffer& Controller,
                     RealModeBuffer& ModeBlock);
