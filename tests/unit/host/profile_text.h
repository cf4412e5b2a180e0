// Every field of a machine profile as text, so that two readings can be
// compared and a difference shows where it lies.
#pragma once

#include <sstream>
#include <string>

#include "platform/host/profile/machine_profile.h"

namespace pcsim {

// Writes the profile as lines of text in one pass. Numbers are in decimal, so a segment of C000h
// reads 49152, and byte fields go through int because a stream would print them as characters. A
// part the profile lacks leaves no line at all, which keeps it distinct from a part that is
// present but empty.
inline std::string ProfileText(const MachineProfile& profile) {
  std::ostringstream out;
  out << "slots " << int{profile.keyboardSlots} << "\n";
  if (profile.vbe) {
    const VbeProfile& vbe = *profile.vbe;
    // Absent optional values still print, as 0xFFFFFFFF converted to the field's type or as -1, so
    // the later fields keep their places in the line.
    out << "vbe " << std::string(vbe.signature.begin(), vbe.signature.end()) << " "
        << int{vbe.versionMajor} << "." << int{vbe.versionMinor} << " " << vbe.capabilities << " "
        << vbe.totalMemory64k << " " << int{vbe.oemSoftwareMajor} << "."
        << int{vbe.oemSoftwareMinor} << " " << static_cast<int>(vbe.placement) << " "
        << vbe.romAddress.segment << ":" << vbe.romAddress.offset << " block "
        << vbe.controllerBlockBytes.value_or(0xFFFFFFFF) << " list at "
        << vbe.modeListBufferOffset.value_or(0xFFFFFFFF) << " pixel "
        << static_cast<int>(vbe.directColourPixel) << " " << static_cast<int>(vbe.packedPixel)
        << " " << static_cast<int>(vbe.planarPixel) << " "
        << (vbe.textModePixelCharacter ? int{*vbe.textModePixelCharacter} : -1) << "\n";
    for (const VbeLayoutItem& item : vbe.items) {
      out << "item " << item.given << " " << item.bytes.size() << ":";
      for (uint8_t byte : item.bytes) out << " " << int{byte};
      // An item without a home ends after its bytes.
      if (item.home) out << " at " << item.home->segment << ":" << item.home->offset;
      out << "\n";
    }
    for (const auto& [number, block] : vbe.modes) {
      out << "mode " << number << ":";
      for (uint8_t byte : block) out << " " << int{byte};
      out << "\n";
    }
  }
  if (profile.video7) {
    out << "video7 " << int{profile.video7->memoryConfig} << " " << int{profile.video7->currentMode}
        << "\n";
    for (const auto& [number, mode] : profile.video7->modes) {
      // The size in place of a colon and bytes tells these mode lines from the VBE ones.
      out << "mode " << int{number} << " " << mode.width << "x" << mode.height << "\n";
    }
  }
  return out.str();
}

}  // namespace pcsim
