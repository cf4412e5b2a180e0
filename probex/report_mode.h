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

// Walks the mode list from segment:offset up to the mode or the closing
// FFFFh. Values outside 0..FFFEh never match. The offset wraps within the
// segment; a list without either is walked for one round of the segment's
// words (32768 entries) and counts as not holding the mode.
bool FindModeInList(int32_t ModeValue, uint16_t ModeListSegment, uint16_t ModeListOffset);

// Asks for the mode information (VBE function 01h) into the reply buffer;
// the other fields of the input record keep what they held.
void RequestModeInfo(uint16_t ModeValue, RealModeBuffer& ReplyBuffer, RegisterSet& InRegs,
                     RegisterSet& OutRegs);

// The 16 base-2 digits of the value, most significant first; a negative
// value counts as its unsigned 16-bit form.
Text BitString(int32_t Value);

// Character size, resolution and colours, planes and pages, read from the
// mode information in the reply buffer.
void ReportExtendedInformation(const RealModeBuffer& ReplyBuffer, bool GraphicsMode,
                               Single VersionNumber, int32_t ModeValue);

// 2 to the power of the bits per pixel; from 31 bits on, minus the bits
// (the power itself does not fit); 0 bits give 0.
int32_t ColorCount(uint8_t BitsPerPixel);
// The count's digits, or "2^" and the bits for a count too large to hold.
Text ColorText(int32_t ColorCount);
