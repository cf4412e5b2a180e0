// A resident VBE program on top of the machine's video BIOS, as PCSIM_TSR
// names it: "univbe" is the UNIVBE-like overlay of the QEMU tests
// (tests/qemu/univbe_overlay.S), which answers the controller information
// (4F00h) through the BIOS underneath, profile or ROM, and then points the
// block's OEM string at its own text, in its own memory, so that the
// programs see "UNIVERSAL VESA". Every other call passes unchanged.
#pragma once

#include <string>

#include "common/registers.h"

namespace pcsim {

// Where the overlay keeps its text: where UNIVBE.COM has it when DOS loads
// it with its program segment prefix at 4000h.
constexpr FarAddress OverlayOemText = {0x4000, 0x0102};
constexpr const char* OverlayOemString = "UNIVERSAL VESA overlay on the video BIOS";

// "" puts no overlay on the machine; "univbe" puts the overlay on it (its
// text into memory, so after the machine has started). Any other name
// throws std::runtime_error naming it and the one there is.
void InstallResidentOverlay(const std::string& name);
void RemoveResidentOverlay();
// What the overlay makes of the video BIOS's answer `out` to `in`.
void OverlayVideoAnswer(const RegisterSet& in, RegisterSet& out);

}  // namespace pcsim
