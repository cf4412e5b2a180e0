// The "vbe" section of a machine profile.
#include <algorithm>
#include <cstddef>
#include <string>

#include "platform/host/profile/profile_sections.h"
#include "platform/host/profile/vbe_layout.h"

namespace pcsim {
namespace {

struct ItemKeys {
  const char* item;
  const char* pointer;
};
constexpr ItemKeys ItemKeyNames[VbeItemCount] = {{"oem_string", "oem_string_ptr"},
                                                 {"vendor", "vendor_ptr"},
                                                 {"product", "product_ptr"},
                                                 {"revision", "revision_ptr"},
                                                 {"mode_list", "mode_list_ptr"}};

struct ModeField {
  const char* key;
  std::size_t offset;
  bool isWord;
  uint8_t defaultValue;
};
constexpr ModeField ModeFields[] = {
    {"attributes", mode_info::Attributes, true, 0},
    {"bytes_per_line", mode_info::BytesPerScanLine, true, 0},
    {"x", mode_info::XResolution, true, 0},
    {"y", mode_info::YResolution, true, 0},
    {"char_w", mode_info::CharacterWidth, false, 8},
    {"char_h", mode_info::CharacterHeight, false, 16},
    {"planes", mode_info::NumberOfPlanes, false, 1},
    {"bpp", mode_info::BitsPerPixel, false, 8},
    {"banks", mode_info::NumberOfBanks, false, 1},
    {"memory_model", mode_info::MemoryModel, false, 0},
    {"bank_size", mode_info::BankSize, false, 0},
    {"image_pages", mode_info::NumberOfImagePages, false, 0},
};

void AppendWord(std::vector<uint8_t>& bytes, uint16_t word) {
  bytes.push_back(static_cast<uint8_t>(word & 0xFF));
  bytes.push_back(static_cast<uint8_t>(word >> 8));
}

ModeInfoBlock ReadRawModeInformation(const Json& mode, const std::string& path) {
  for (const auto& [key, value] : mode.items()) {
    if (!IsComment(key) && key != "raw_hex") {
      throw ProfileFault(FieldPath(path, key), "no other key is allowed beside raw_hex");
    }
  }
  std::string rawPath = FieldPath(path, "raw_hex");
  std::vector<uint8_t> bytes = ReadHexBytes(mode.at("raw_hex"), rawPath);
  if (bytes.size() != ModeInfoBlockSize) {
    throw ProfileFault(rawPath,
                       "gives " + std::to_string(bytes.size()) + " bytes; a ModeInfoBlock has 256");
  }
  ModeInfoBlock block{};
  std::copy(bytes.begin(), bytes.end(), block.begin());
  return block;
}

ModeInfoBlock ReadModeInformation(const Json& mode, const std::string& path) {
  RequireObject(mode, path);
  if (mode.contains("raw_hex")) return ReadRawModeInformation(mode, path);
  CheckKeys(mode, path,
            {"attributes", "bytes_per_line", "x", "y", "char_w", "char_h", "planes", "bpp", "banks",
             "memory_model", "bank_size", "image_pages"});
  ModeInfoBlock block{};
  for (const ModeField& field : ModeFields) {
    // A field left out keeps its default (words 0); its path is made only
    // for a field given, since a profile is read at every start.
    if (!mode.contains(field.key)) {
      if (!field.isWord) block[field.offset] = field.defaultValue;
      continue;
    }
    std::string fieldPath = FieldPath(path, field.key);
    if (field.isWord) {
      uint16_t word = ReadWord(mode.at(field.key), fieldPath);
      block[field.offset] = static_cast<uint8_t>(word & 0xFF);
      block[field.offset + 1] = static_cast<uint8_t>(word >> 8);
    } else {
      block[field.offset] = ReadByte(mode.at(field.key), fieldPath);
    }
  }
  return block;
}

std::map<uint16_t, ModeInfoBlock> ReadModes(const Json& modes, const std::string& path) {
  RequireObject(modes, path);
  std::map<uint16_t, ModeInfoBlock> blocks;
  for (const auto& [key, value] : modes.items()) {
    if (IsComment(key)) continue;
    std::string modePath = FieldPath(path, key);
    uint16_t number = ReadModeKey(key, modePath, 0xFFFF);
    if (blocks.count(number) != 0) throw ProfileFault(modePath, "the mode is given twice");
    blocks[number] = ReadModeInformation(value, modePath);
  }
  return blocks;
}

std::optional<std::vector<uint8_t>> ReadModeList(const Json& vbe, const std::string& path) {
  bool hex = vbe.contains("mode_list_hex");
  if (hex && vbe.contains("mode_list")) {
    throw ProfileFault(FieldPath(path, "mode_list_hex"),
                       "give mode_list or mode_list_hex, not both");
  }
  if (hex) return ReadHexBytes(vbe.at("mode_list_hex"), FieldPath(path, "mode_list_hex"));
  if (!vbe.contains("mode_list")) return std::nullopt;
  std::string listPath = FieldPath(path, "mode_list");
  const Json& list = vbe.at("mode_list");
  if (!list.is_array()) throw ProfileFault(listPath, "expected an array of mode numbers");
  std::vector<uint8_t> bytes;
  for (std::size_t i = 0; i < list.size(); ++i) {
    AppendWord(bytes, ReadWord(list[i], listPath + "[" + std::to_string(i) + "]"));
  }
  return bytes;
}

bool ReadOptionalFlag(const Json& vbe, const char* key, const std::string& path) {
  return vbe.contains(key) && ReadFlag(vbe.at(key), FieldPath(path, key));
}

// The five items as laid out: each text with its zero byte, the list with
// its FFFFh, unless the profile says they run on.
void ReadLayoutItems(const Json& vbe, const std::string& path, VbeProfile& profile) {
  bool oemUnterminated = ReadOptionalFlag(vbe, "oem_unterminated", path);
  bool listUnterminated = ReadOptionalFlag(vbe, "mode_list_unterminated", path);
  for (std::size_t i = 0; i < VbeItemCount; ++i) {
    VbeLayoutItem& item = profile.items[i];
    bool isList = i == static_cast<std::size_t>(VbeItem::ModeList);
    std::optional<std::vector<uint8_t>> content =
        isList ? ReadModeList(vbe, path) : ReadText(vbe, ItemKeyNames[i].item, path);
    item.given = content.has_value();
    if (content) item.bytes = *content;
    if (isList) {
      if (!listUnterminated) AppendWord(item.bytes, 0xFFFF);
    } else if (i != static_cast<std::size_t>(VbeItem::OemString) || !oemUnterminated) {
      item.bytes.push_back(0);
    }
    std::string pointerKey = ItemKeyNames[i].pointer;
    if (vbe.contains(pointerKey)) {
      item.home = ReadFarAddress(vbe.at(pointerKey), FieldPath(path, pointerKey));
      if (item.bytes.size() > SegmentBytes) {
        throw ProfileFault(FieldPath(path, ItemKeyNames[i].item),
                           "is longer than the 64 KB segment of its pointer");
      }
    }
  }
}

void CheckLayoutFits(const VbeProfile& profile, const std::string& path) {
  std::size_t bytes = VbeLaidOutBytes(profile);
  if (profile.placement == VbePlacement::Buffer && bytes > controller_block::OemDataAreaBytes) {
    throw ProfileFault(path, "the texts and the mode list need " + std::to_string(bytes) +
                                 " bytes, more than the 256 from offset 100h of the caller's "
                                 "buffer (placement \"buffer\")");
  }
  if (bytes > SegmentBytes) {
    throw ProfileFault(path, "the texts and the mode list need " + std::to_string(bytes) +
                                 " bytes, more than the 64 KB segment of rom_address");
  }
}

VbePlacement ReadPlacement(const Json& value, const std::string& path) {
  std::string placement = ReadString(value, path);
  if (placement == "rom") return VbePlacement::Rom;
  if (placement == "buffer") return VbePlacement::Buffer;
  throw ProfileFault(path, Quoted(placement) + " is neither \"rom\" nor \"buffer\"");
}

// The list inside the caller's buffer: from the reserved area up to the OEM
// data area ("buffer" placement) or the buffer's end ("rom"), and wholly
// inside that room, so 4F00h never writes past the caller's 512 bytes nor
// under the texts it lays out from 100h.
std::optional<uint16_t> ReadModeListBufferOffset(const Json& vbe, const std::string& path,
                                                 const VbeProfile& profile) {
  const char* key = "mode_list_buffer_offset";
  if (!vbe.contains(key)) return std::nullopt;
  std::string offsetPath = FieldPath(path, key);
  bool inBuffer = profile.placement == VbePlacement::Buffer;
  std::size_t roomEnd = ModeListRoomEnd(profile.placement);
  uint32_t offset =
      ReadNumber(vbe.at(key), offsetPath, controller_block::ReservedArea, roomEnd - 1);
  if (vbe.contains("mode_list_ptr")) {
    throw ProfileFault(offsetPath, "give mode_list_buffer_offset or mode_list_ptr, not both");
  }
  std::size_t listBytes = profile.Item(VbeItem::ModeList).bytes.size();
  if (offset + listBytes > roomEnd) {
    throw ProfileFault(offsetPath, "the mode list needs " + std::to_string(listBytes) +
                                       " bytes, more than the " + std::to_string(roomEnd - offset) +
                                       " from there to offset " +
                                       (inBuffer ? "100h (placement \"buffer\")" : "200h") +
                                       " of the caller's buffer");
  }
  return static_cast<uint16_t>(offset);
}

}  // namespace

VbeProfile ReadVbeProfile(const Json& vbe, const std::string& path) {
  CheckKeys(vbe, path,
            {"signature",
             "signature_hex",
             "version_major",
             "version_minor",
             "oem_string",
             "oem_string_hex",
             "oem_unterminated",
             "capabilities",
             "total_memory_64k",
             "oem_software_major",
             "oem_software_minor",
             "vendor",
             "vendor_hex",
             "product",
             "product_hex",
             "revision",
             "revision_hex",
             "mode_list",
             "mode_list_hex",
             "mode_list_unterminated",
             "placement",
             "rom_address",
             "oem_string_ptr",
             "vendor_ptr",
             "product_ptr",
             "revision_ptr",
             "mode_list_ptr",
             "mode_list_buffer_offset",
             "controller_block_bytes",
             "modes"});
  VbeProfile profile;
  if (std::optional<std::vector<uint8_t>> signature = ReadText(vbe, "signature", path)) {
    if (signature->size() != profile.signature.size()) {
      throw ProfileFault(FieldPath(path, "signature"),
                         "gives " + std::to_string(signature->size()) + " bytes; it has 4");
    }
    std::copy(signature->begin(), signature->end(), profile.signature.begin());
  }
  auto byteField = [&](const char* key, uint8_t& into) {
    if (vbe.contains(key)) into = ReadByte(vbe.at(key), FieldPath(path, key));
  };
  byteField("version_major", profile.versionMajor);
  byteField("version_minor", profile.versionMinor);
  byteField("oem_software_major", profile.oemSoftwareMajor);
  byteField("oem_software_minor", profile.oemSoftwareMinor);
  if (vbe.contains("capabilities")) {
    profile.capabilities =
        ReadNumber(vbe.at("capabilities"), FieldPath(path, "capabilities"), 0, 0xFFFFFFFFu);
  }
  if (vbe.contains("total_memory_64k")) {
    profile.totalMemory64k =
        ReadWord(vbe.at("total_memory_64k"), FieldPath(path, "total_memory_64k"));
  }
  if (vbe.contains("placement")) {
    profile.placement = ReadPlacement(vbe.at("placement"), FieldPath(path, "placement"));
  }
  if (vbe.contains("rom_address")) {
    profile.romAddress = ReadFarAddress(vbe.at("rom_address"), FieldPath(path, "rom_address"));
  }
  if (vbe.contains("controller_block_bytes")) {
    std::string blockPath = FieldPath(path, "controller_block_bytes");
    uint32_t bytes = ReadNumber(vbe.at("controller_block_bytes"), blockPath, 0, 0xFFFFFFFFu);
    if (!IsControllerBlockSize(bytes)) {
      throw ProfileFault(blockPath, std::to_string(bytes) + " is neither 256 nor 512");
    }
    profile.controllerBlockBytes = static_cast<uint16_t>(bytes);
  }
  ReadLayoutItems(vbe, path, profile);
  profile.modeListBufferOffset = ReadModeListBufferOffset(vbe, path, profile);
  CheckLayoutFits(profile, path);
  if (vbe.contains("modes")) profile.modes = ReadModes(vbe.at("modes"), FieldPath(path, "modes"));
  return profile;
}

}  // namespace pcsim
