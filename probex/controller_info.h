// The VBE controller information as PROBEX reads and reports it.
#pragma once

#include <cstdint>

#include "common/buffer.h"
#include "common/registers.h"
#include "common/single.h"
#include "common/text.h"

#include "common/vbe_blocks.h"

// A VBE 2.0 BIOS answers function 00h with up to 512 bytes.
constexpr uint16_t ReplyBufferSize = controller_block::Bytes;

// Asks for the controller information (VBE function 00h) into the reply
// buffer, "VBE2" first in it so that a VBE 2.0 BIOS gives the whole block.
void RequestControllerInfo(RealModeBuffer& ReplyBuffer, RegisterSet& InRegs, RegisterSet& OutRegs);

// What the report needs from the controller information, taken in one go
// before the mode analysis reuses the buffer.
struct ControllerInfo {
  Single VersionNumber;
  Single TotalMemoryKb;
  Text OemString;
  uint16_t ModeListSegment = 0;
  uint16_t ModeListOffset = 0;
  Text ModeListAddressText;
  Text UnivbeMarker;
  // Read only from a VBE 2.0 BIOS, and only on a run without a mode.
  bool HasVbeTwoTexts = false;
  Single OemSoftwareVersion;
  Text VendorText;
  Text ProductText;
  Text RevisionText;
};

ControllerInfo ReadControllerInfo(const RealModeBuffer& ReplyBuffer, bool ModeGiven);

// The report after the recognition line (and after the mode analysis, when
// there is one): version, OEM string, the VBE 2.0 texts, the mode list's
// address and, on a bare run, the video memory and the hint.
void PrintControllerReport(const ControllerInfo& Controller, bool ModeGiven);
