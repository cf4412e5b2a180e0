// The analysis of one VESA mode: whether the mode is listed, what the
// hardware and the BIOS support, and what the mode information tells.
#pragma once

#include <cstdint>

#include "common/buffer.h"
#include "common/registers.h"
#include "common/single.h"
#include "common/text.h"

// Prints the analysis, each sentence followed by a blank line. Asks the BIOS
// about the mode only when the mode list holds it; the answer overwrites
// the reply buffer.
void ReportMode(const Text& ModeText, Single VersionNumber, const Text& UnivbeMarker,
                uint16_t ModeListSegment, uint16_t ModeListOffset, RealModeBuffer& ReplyBuffer,
                RegisterSet& InRegs, RegisterSet& OutRegs);
