/*
 * Turns a ROM file into a checked image, or throws an error that names the file and the fault.
 * ReadRomImage reads the bytes and passes them to CheckedRomImage, which tests size, signature,
 * declared length and checksum in that order. CapturedRomOf takes the other way in, through a
 * machine profile, and runs none of these checks itself.
 */
#include "platform/host/rom/rom_image.h"

#include <stdexcept>

#include "platform/host/base/hex_text.h"
#include "platform/host/base/regular_file.h"
#include "platform/host/profile/machine_profile.h"
#include "platform/host/profile/shown_text.h"

namespace pcsim {
namespace {

constexpr std::size_t BlockBytes = 512;
constexpr std::size_t SizeByteAt = 2;

std::runtime_error ImageFault(const std::string& path, const std::string& fault) {
  return std::runtime_error("video ROM " + ShownPath(path) + ": " + fault);
}

}  // namespace

std::vector<uint8_t> CheckedRomImage(const std::vector<uint8_t>& file, const std::string& path) {
  if (file.size() > LargestRomImage) {
    throw ImageFault(path, "the file is larger than the 128 KiB option ROM area");
  }
  if (file.empty()) throw ImageFault(path, "the file is empty");
  // Only 1 or 2 bytes are possible here, as the message assumes. Past this test the signature and
  // size byte can be indexed.
  if (file.size() < SizeByteAt + 1) {
    throw ImageFault(path, std::string("the file has only ") +
                               (file.size() == 1 ? "1 byte" : "2 bytes") +
                               ", too few for an option ROM's signature and size byte");
  }
  if (file[0] != 0x55 || file[1] != 0xAA) {
    throw ImageFault(path, "not an option ROM (no 55AAh signature at its start)");
  }
  // A size byte of 40h declares 64 * 512 = 32768 bytes.
  std::size_t declared = file[SizeByteAt] * BlockBytes;
  if (declared == 0) throw ImageFault(path, "its size byte is 0");
  if (declared > file.size()) {
    throw ImageFault(path, "its size byte declares " + std::to_string(declared) +
                               " bytes, but the file has only " + std::to_string(file.size()));
  }
  // Bytes after the declared length are dropped before the sum, so padding in the file cannot
  // spoil the checksum.
  std::vector<uint8_t> image(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(declared));
  uint8_t sum = RomSum(image);
  if (sum != 0) {
    throw ImageFault(path,
                     "its checksum is wrong (the bytes sum to " + HexText(sum, 2) + "h, not 00h)");
  }
  return image;
}

uint8_t RomSum(const std::vector<uint8_t>& image) {
  // Cannot overflow for a checked image: 131072 bytes of FFh sum to about 33 million.
  unsigned sum = 0;
  for (uint8_t byte : image) sum += byte;
  return static_cast<uint8_t>(sum & 0xFF);
}

CapturedRom CapturedRomOf(const std::string& path) {
  MachineProfile capture = ReadMachineProfileFile(path);
  if (!capture.videoRom) {
    throw ProfileSourceFault(path,
                             "it holds no video ROM (no video_rom: VIDCAP saves one from a PC "
                             "whose ROM it finds at C000:0000)");
  }
  return *capture.videoRom;
}

std::vector<uint8_t> ReadRomImage(const std::string& path) {
  if (path.empty()) throw std::runtime_error("video ROM \"\": no file named (write rom:FILE)");
  std::string bytes;
  std::string fault;
  if (!ReadRegularFile(path, LargestRomImage, bytes, fault)) throw ImageFault(path, fault);
  // Copying into uint8_t makes the bytes unsigned; as a signed char, AAh would be negative and
  // never match the signature.
  return CheckedRomImage(std::vector<uint8_t>(bytes.begin(), bytes.end()), path);
}

}  // namespace pcsim
