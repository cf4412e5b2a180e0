#include "platform/host/rom/rom_image.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "platform/host/base/hex_text.h"

namespace pcsim {
namespace {

constexpr std::size_t BlockBytes = 512;
constexpr std::size_t SizeByteAt = 2;

std::runtime_error ImageFault(const std::string& path, const std::string& fault) {
  return std::runtime_error("video ROM " + path + ": " + fault);
}

}  // namespace

std::vector<uint8_t> CheckedRomImage(const std::vector<uint8_t>& file, const std::string& path) {
  if (file.size() > LargestRomImage) {
    throw ImageFault(path, "the file is larger than the 128 KiB option ROM area");
  }
  if (file.size() < SizeByteAt + 1 || file[0] != 0x55 || file[1] != 0xAA) {
    throw ImageFault(path, "not an option ROM (no 55AAh signature at its start)");
  }
  std::size_t declared = file[SizeByteAt] * BlockBytes;
  if (declared == 0) throw ImageFault(path, "its size byte is 0");
  if (declared > file.size()) {
    throw ImageFault(path, "its size byte declares " + std::to_string(declared) +
                               " bytes, but the file has only " + std::to_string(file.size()));
  }
  unsigned sum = 0;
  for (std::size_t i = 0; i < declared; ++i) sum += file[i];
  if (sum % 256 != 0) {
    throw ImageFault(
        path, "its checksum is wrong (the bytes sum to " + HexText(sum & 0xFF, 2) + "h, not 00h)");
  }
  return std::vector<uint8_t>(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(declared));
}

std::vector<uint8_t> ReadRomImage(const std::string& path) {
  if (path.empty()) throw ImageFault("\"\"", "no file named (write rom:FILE)");
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
  if (!file) throw ImageFault(path, std::string("cannot be read (") + std::strerror(errno) + ")");
  // One byte more than the area holds tells a file too large without
  // reading all of it.
  std::vector<uint8_t> bytes(LargestRomImage + 1);
  std::size_t got = std::fread(bytes.data(), 1, bytes.size(), file.get());
  if (std::ferror(file.get())) {
    throw ImageFault(path, std::string("cannot be read (") + std::strerror(errno) + ")");
  }
  bytes.resize(got);
  return CheckedRomImage(bytes, path);
}

}  // namespace pcsim
