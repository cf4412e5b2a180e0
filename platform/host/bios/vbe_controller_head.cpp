#include "platform/host/bios/vbe_controller_head.h"

#include <algorithm>

namespace pcsim {
void PutControllerHead(const VbeProfile& vbe, std::vector<uint8_t>& bytes, std::size_t at) {
  std::copy(vbe.signature.begin(), vbe.signature.end(), bytes.begin() + at);
  bytes[at + VersionMinorAt] = vbe.versionMinor;
  bytes[at + VersionMajorAt] = vbe.versionMajor;
  PutWord(bytes, at + CapabilitiesAt, static_cast<uint16_t>(vbe.capabilities & 0xFFFF));
  PutWord(bytes, at + CapabilitiesAt + 2, static_cast<uint16_t>(vbe.capabilities >> 16));
  PutWord(bytes, at + TotalMemoryAt, vbe.totalMemory64k);
  bytes[at + OemSoftwareMinorAt] = vbe.oemSoftwareMinor;
  bytes[at + OemSoftwareMajorAt] = vbe.oemSoftwareMajor;
}

}  // namespace pcsim
