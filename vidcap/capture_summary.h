// What the capture took, gathered while the profile is written, for the
// summary the screen shows at the end.
#pragma once

#include <cstdint>

#include "common/buffer.h"
#include "vidcap/vbe_capture.h"

struct CaptureSummary {
  uint16_t ModesListed = 0;  // each mode once, however often listed
  uint16_t ModesCaptured = 0;
  bool Video7 = false;
  uint8_t Video7Mode = 0;
  uint16_t Video7Width = 0;
  uint16_t Video7Height = 0;
  uint16_t KeyboardSlots = 0;
  const char* KeyboardNote = nullptr;  // "not captured: ..." when so
  uint32_t RomBytes = 0;
  uint32_t RomCrc = 0;
  const char* RomNote = nullptr;   // "not captured: ..." when so
  bool RomIsEmulatorStub = false;  // DOSBox's, whose calls trap out to DOSBox
  uint16_t UnwrittenBlocks = 0;    // blocks with bytes the BIOS left unwritten
};

// Filled by the parts of the profile as they are written.
extern CaptureSummary Summary;

// The summary lines, on a screen apart from the output only.
void ShowSummary(const VbeCapture& Capture, const RealModeBuffer& Controller);
