// A video option ROM image as a system BIOS finds one: the 55AAh signature,
// the size byte in 512-byte blocks, and bytes that sum to 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace pcsim {

// The option ROM area from C0000h to DFFFFh.
constexpr std::size_t LargestRomImage = 128 * 1024;

// The image's checked bytes, as many as its size byte declares. A file
// that cannot be read, is larger than the ROM area, or fails a check
// throws std::runtime_error whose message names the file and the fault.
std::vector<uint8_t> ReadRomImage(const std::string& path);
// The same checks on bytes already read ("" as the name of the source).
std::vector<uint8_t> CheckedRomImage(const std::vector<uint8_t>& file, const std::string& path);

}  // namespace pcsim
