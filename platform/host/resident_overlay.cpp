/*
 * Lays a resident program's text over the video BIOS's answer to one call. InstallResidentOverlay
 * writes the text into the machine's memory and sets a flag; while it is set, OverlayVideoAnswer
 * redirects the OEM string pointer of a controller block the BIOS has filled in. Removing the
 * overlay clears only the flag, so the text stays in memory.
 */
#include "platform/host/resident_overlay.h"

#include <stdexcept>
#include <vector>

#include "common/bios_functions.h"  // vbe_function
#include "common/vbe_blocks.h"      // controller_block
#include "platform/host/hardware/memory.h"
#include "platform/host/profile/shown_text.h"

namespace pcsim {
namespace {

bool OverlayInstalled = false;

}  // namespace

void InstallResidentOverlay(const std::string& name) {
  if (name.empty()) {
    OverlayInstalled = false;
    return;
  }
  // Refused before anything changes, so a wrong name leaves an overlay that is already installed
  // in place.
  if (name != "univbe") {
    throw std::runtime_error("PCSIM_TSR: there is no resident program " + ShownText(name) +
                             " (the one there is: univbe)");
  }
  std::string text = OverlayOemString;
  std::vector<uint8_t> bytes(text.begin(), text.end());
  bytes.push_back(0);
  WriteFarBytes(OverlayOemText, bytes);
  OverlayInstalled = true;
}

void RemoveResidentOverlay() {
  OverlayInstalled = false;
}

void OverlayVideoAnswer(const RegisterSet& in, RegisterSet& out) {
  // Only a block the BIOS filled in ("VESA") gets the overlay's text; the
  // caller's registers name the block.
  if (!OverlayInstalled || in.ax != vbe_function::ReturnControllerInformation ||
      out.ax != vbe_function::Answered) {
    return;
  }
  const char* signature = "VESA";
  for (uint16_t i = 0; i < controller_block::SignatureLength; ++i) {
    // The cast wraps the offset at 64 KB, which keeps the read inside the caller's segment.
    uint32_t at =
        LinearAddress(in.es, static_cast<uint16_t>(in.di + controller_block::Signature + i));
    if (ReadMemory(at) != static_cast<uint8_t>(signature[i])) return;
  }
  uint32_t pointer =
      LinearAddress(in.es, static_cast<uint16_t>(in.di + controller_block::OemStringPointer));
  // Offset first, then segment, as a real-mode far pointer lies in memory: 02 01 00 40.
  WriteMemoryWord(pointer, OverlayOemText.offset);
  WriteMemoryWord(pointer + 2, OverlayOemText.segment);
}

}  // namespace pcsim
