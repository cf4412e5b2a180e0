// The "video_rom" member of a machine profile: the option ROM VIDCAP read
// at C000:0000, its length and CRC-32 beside its bytes, so that a file cut
// short or changed by hand is refused before the ROM machine runs it.
#include <string>
#include <utility>

#include "common/option_rom.h"
#include "platform/host/base/hex_text.h"
#include "platform/host/profile/profile_sections.h"

namespace pcsim {
namespace {

std::string CrcText(uint32_t crc) {
  return "0x" + HexText(crc, 8, HexLetters::Lower);
}

// Asks contains first, because at() on an absent key would throw the library's own exception and
// not a ProfileFault that names the field. The reference points into the document, which must
// outlive it.
const Json& Member(const Json& object, const char* key, const std::string& path) {
  if (!object.contains(key)) throw ProfileFault(FieldPath(path, key), "is missing");
  return object.at(key);
}

// The lines of hex digits, one after another.
std::vector<uint8_t> ReadHexLines(const Json& lines, const std::string& path) {
  if (!lines.is_array()) {
    throw ProfileFault(path, "expected an array of hex strings, found " + JsonTypeName(lines));
  }
  std::vector<uint8_t> bytes;
  // An empty array passes and gives no bytes; comparing the count with the declared one is left to
  // ReadVideoRomProfile. The index goes into the path, so a fault in the third string is reported
  // under [2].
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::vector<uint8_t> line = ReadHexBytes(lines[i], path + "[" + std::to_string(i) + "]");
    bytes.insert(bytes.end(), line.begin(), line.end());
  }
  return bytes;
}

}  // namespace

// Both vectors may be left out; bytes, crc32 and hex may not. A fault throws on the way, so the
// bytes move into the result only after the checks on them have passed.
CapturedRom ReadVideoRomProfile(const Json& rom, const std::string& path) {
  using namespace option_rom;
  RequireObject(rom, path);
  CheckKeys(rom, path, {"bytes", "crc32", "int10_vector", "int6d_vector", "hex"});
  CapturedRom captured;
  if (rom.contains("int10_vector")) {
    captured.int10Vector = ReadFarAddress(rom.at("int10_vector"), FieldPath(path, "int10_vector"));
  }
  if (rom.contains("int6d_vector")) {
    captured.int6dVector = ReadFarAddress(rom.at("int6d_vector"), FieldPath(path, "int6d_vector"));
  }
  std::string bytesPath = FieldPath(path, "bytes");
  uint32_t length = ReadNumber(Member(rom, "bytes", path), bytesPath, BlockBytes, LargestBytes);
  if (length % BlockBytes != 0) {
    throw ProfileFault(bytesPath, std::to_string(length) + " is not a whole number of " +
                                      std::to_string(BlockBytes) + "-byte blocks");
  }
  std::string crcPath = FieldPath(path, "crc32");
  uint32_t crc = ReadNumber(Member(rom, "crc32", path), crcPath, 0, 0xFFFFFFFF);
  std::string hexPath = FieldPath(path, "hex");
  std::vector<uint8_t> image = ReadHexLines(Member(rom, "hex", path), hexPath);
  // Compared before the CRC, so that lost lines are reported as a byte count and not as a bare
  // checksum mismatch.
  if (image.size() != length) {
    throw ProfileFault(hexPath, "gives " + std::to_string(image.size()) + " bytes, not the " +
                                    std::to_string(length) + " of " + bytesPath);
  }
  uint32_t sum = CrcStart;
  for (uint8_t byte : image) sum = AddToCrc(sum, byte);
  sum = CrcEnd(sum);
  if (sum != crc) {
    throw ProfileFault(hexPath, "the bytes' CRC-32 is " + CrcText(sum) + ", not the " +
                                    CrcText(crc) + " of " + crcPath);
  }
  // A matching CRC shows only that the bytes agree with the profile's own figure, not that they
  // are an option ROM.
  if (image[0] != SignatureFirst || image[1] != SignatureSecond) {
    throw ProfileFault(hexPath, "not an option ROM (no 55AAh signature at its start)");
  }
  // The ROM's own header must agree as well: with 512-byte blocks, a size byte of 40h declares 64
  // * 512 = 32768 bytes.
  if (image[SizeByte] * uint32_t{BlockBytes} != length) {
    throw ProfileFault(hexPath,
                       "its size byte declares " + std::to_string(image[SizeByte] * BlockBytes) +
                           " bytes, not the " + std::to_string(length) + " of " + bytesPath);
  }
  captured.image = std::move(image);
  return captured;
}

}  // namespace pcsim
