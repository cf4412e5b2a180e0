/*
 * Copies the fields a VBE profile gives directly to their fixed offsets from `at`. Nothing here
 * grows the vector, so the caller must have sized it beyond the last field.
 */
#include "platform/host/bios/vbe_controller_head.h"

#include <algorithm>

namespace pcsim {

void PutControllerHead(const VbeProfile& vbe, std::vector<uint8_t>& bytes, std::size_t at) {
  using namespace controller_block;
  std::copy(vbe.signature.begin(), vbe.signature.end(), bytes.begin() + at + Signature);
  bytes[at + VersionMinor] = vbe.versionMinor;
  bytes[at + VersionMajor] = vbe.versionMajor;
  // Low word first: capabilities of 00010002h are stored as 02 00 01 00.
  PutWord(bytes, at + Capabilities, static_cast<uint16_t>(vbe.capabilities & 0xFFFF));
  PutWord(bytes, at + Capabilities + 2, static_cast<uint16_t>(vbe.capabilities >> 16));
  PutWord(bytes, at + TotalMemory, vbe.totalMemory64k);
  bytes[at + OemSoftwareMinor] = vbe.oemSoftwareMinor;
  bytes[at + OemSoftwareMajor] = vbe.oemSoftwareMajor;
}

}  // namespace pcsim
