// A video option ROM image as a system BIOS finds one: the 55AAh signature,
// the size byte in 512-byte blocks, and bytes that sum to 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/host/profile/machine_profile.h"  // CapturedRom

namespace pcsim {

// The option ROM area from C0000h to DFFFFh.
constexpr std::size_t LargestRomImage = 128 * 1024;

// The image's checked bytes, as many as its size byte declares. A file
// that cannot be read, is larger than the ROM area, or fails a check
// throws std::runtime_error whose message names the file and the fault.
std::vector<uint8_t> ReadRomImage(const std::string& path);
// The same checks on bytes already read ("" as the name of the source).
std::vector<uint8_t> CheckedRomImage(const std::vector<uint8_t>& file, const std::string& path);
// The low byte of the sum of the image's bytes: 0 for a ROM as it was made.
uint8_t RomSum(const std::vector<uint8_t>& image);
// The video ROM of the capture at `path` (its "video_rom"), which the
// profile reader has checked. A capture's ROM is what the PC left of it,
// so its sum is not checked. A capture without one, or a profile the
// reader refuses, throws std::runtime_error naming the file.
CapturedRom CapturedRomOf(const std::string& path);

}  // namespace pcsim
