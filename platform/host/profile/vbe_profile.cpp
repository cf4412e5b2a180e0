// The "vbe" section of a machine profile.
#include <algorithm>
#include <cstddef>
#include <string>

#include "platform/host/profile/profile_rules.h"
#include "platform/host/profile/profile_sections.h"
#include "platform/host/profile/vbe_layout.h"

namespace pcsim {
namespace {

// The section's byte fields, read in this order.
struct ByteField {
  const char* key;
  // A pointer to member, so that one loop in ReadVbeProfile can store each key's value in its own
  // field.
  uint8_t VbeProfile::*field;
};
constexpr ByteField ByteFields[] = {{"version_major", &VbeProfile::versionMajor},
                                    {"version_minor", &VbeProfile::versionMinor},
                                    {"oem_software_major", &VbeProfile::oemSoftwareMajor},
                                    {"oem_software_minor", &VbeProfile::oemSoftwareMinor}};
// The texts besides the items' (VbeItemKeyNames); each text, and the mode
// list, may be given as its _hex form instead.
constexpr const char* SignatureKey = "signature";
// The section's other keys, each read on its own below.
constexpr const char* TextModePixelKey = "text_mode_pixel";
// A key that ReadVbeProfile reads must stand in one of these tables too, since VbeKeys builds from
// them the list handed to CheckKeys.
constexpr const char* OtherKeys[] = {
    "capabilities", "total_memory_64k",       "placement",
    "rom_address",  "controller_block_bytes", "mode_list_buffer_offset",
    "modes",        "direct_colour_pixel",    "packed_pixel",
    "planar_pixel"};

// Ties a key of a mode to its place in the ModeInfoBlock: offset is the byte where the value
// starts, and a word also takes the byte after it.
struct ModeField {
  const char* key;
  std::size_t offset;
  bool isWord;
  // Used for byte fields only; a word left out stays 0 from the zeroed block.
  uint8_t defaultValue;
};
// A mode that gives only x and y thus comes out with 8x16 characters, one plane, 8 bits per pixel
// and one bank.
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

// For "vendor" this gives "vendor" and "vendor_hex", the two spellings under which a text may be
// given.
std::vector<std::string> WithHexForm(const char* key) {
  return {key, std::string(key) + "_hex"};
}

// Every key the section may have, from the tables above.
const std::vector<std::string>& VbeKeys() {
  // Built on the first call and kept, so later calls return a reference to the same list instead
  // of building it again.
  static const std::vector<std::string> Keys = [] {
    std::vector<std::string> all = WithHexForm(SignatureKey);
    for (const ByteField& field : ByteFields) all.push_back(field.key);
    for (const char* key : OtherKeys) all.push_back(key);
    for (const std::string& key : WithHexForm(TextModePixelKey)) all.push_back(key);
    for (const VbeItemKeys& item : VbeItemKeyNames) {
      for (const std::string& key : WithHexForm(item.item)) all.push_back(key);
      all.push_back(item.pointer);
      // The texts without such a flag hold a null pointer here, and a std::string must not be made
      // from one.
      if (item.unterminated) all.push_back(item.unterminated);
    }
    return all;
  }();
  return Keys;
}

const std::vector<std::string>& ModeKeys() {
  static const std::vector<std::string> Keys = [] {
    std::vector<std::string> all;
    for (const ModeField& field : ModeFields) all.push_back(field.key);
    return all;
  }();
  return Keys;
}

// Low byte first, as the PC stores words: 0x0103 is appended as 03 01.
void AppendWord(std::vector<uint8_t>& bytes, uint16_t word) {
  bytes.push_back(static_cast<uint8_t>(word & 0xFF));
  bytes.push_back(static_cast<uint8_t>(word >> 8));
}

// The raw form is the whole block, so a named field beside it would leave two sources for the same
// bytes; only comment keys may stand next to it.
ModeInfoBlock ReadRawModeInformation(const Json& mode, const std::string& path) {
  for (const auto& [key, value] : mode.items()) {
    if (!IsComment(key) && key != "raw_hex") {
      throw ProfileFault(FieldPath(path, key), "no other key is allowed beside raw_hex");
    }
  }
  std::string rawPath = FieldPath(path, "raw_hex");
  std::vector<uint8_t> bytes = ReadHexBytes(mode.at("raw_hex"), rawPath);
  // The block has a fixed size, so the length must be settled before the copy: more bytes would
  // run past its end, and fewer would leave a tail of zeros unnoticed.
  if (bytes.size() != ModeInfoBlockSize) {
    throw ProfileFault(rawPath,
                       "gives " + std::to_string(bytes.size()) + " bytes; a ModeInfoBlock has 256");
  }
  ModeInfoBlock block{};
  std::copy(bytes.begin(), bytes.end(), block.begin());
  return block;
}

// A mode comes either as raw_hex or as named fields. The raw form has to branch off before
// CheckKeys, because ModeKeys does not list raw_hex.
ModeInfoBlock ReadModeInformation(const Json& mode, const std::string& path) {
  RequireObject(mode, path);
  if (mode.contains("raw_hex")) return ReadRawModeInformation(mode, path);
  CheckKeys(mode, path, ModeKeys());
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
      // Split by hand so the block is little-endian on any host: an x of 640 (0x0280) puts 80h at
      // the offset and 02h after it.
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
    // Skipped before the key is parsed, since a comment key is not a mode number.
    if (IsComment(key)) continue;
    std::string modePath = FieldPath(path, key);
    uint16_t number = ReadModeKey(key, modePath, 0xFFFF);
    // Compares the parsed numbers rather than the key texts, so two keys that ReadModeKey reads
    // alike are refused instead of the later one replacing the earlier.
    if (blocks.count(number) != 0) throw ProfileFault(modePath, "the mode is given twice");
    blocks[number] = ReadModeInformation(value, modePath);
  }
  return blocks;
}

// Returns the list without its end word, which ReadLayoutItems adds. No value means that neither
// form was given, while an empty array gives an empty list; the caller records that difference in
// item.given.
std::optional<std::vector<uint8_t>> ReadModeList(const Json& vbe, const std::string& path) {
  const std::string key = VbeItemKeyNames[static_cast<std::size_t>(VbeItem::ModeList)].item;
  const std::string hexKey = key + "_hex";
  bool hex = vbe.contains(hexKey);
  if (hex && vbe.contains(key)) {
    throw ProfileFault(FieldPath(path, hexKey), "give " + key + " or " + hexKey + ", not both");
  }
  // Taken byte for byte, so the mode numbers in this form must be written low byte first.
  if (hex) return ReadHexBytes(vbe.at(hexKey), FieldPath(path, hexKey));
  if (!vbe.contains(key)) return std::nullopt;
  std::string listPath = FieldPath(path, key);
  const Json& list = vbe.at(key);
  if (!list.is_array()) throw ProfileFault(listPath, "expected an array of mode numbers");
  std::vector<uint8_t> bytes;
  for (std::size_t i = 0; i < list.size(); ++i) {
    // The index goes into the path, so a fault in the third number names "mode_list[2]".
    AppendWord(bytes, ReadWord(list[i], listPath + "[" + std::to_string(i) + "]"));
  }
  return bytes;
}

// A flag left out counts as false, and ReadFlag is called only when the key is there.
bool ReadOptionalFlag(const Json& vbe, const char* key, const std::string& path) {
  return vbe.contains(key) && ReadFlag(vbe.at(key), FieldPath(path, key));
}

// The five items as laid out: each text with its zero byte, the list with
// its FFFFh, unless the profile says they run on.
void ReadLayoutItems(const Json& vbe, const std::string& path, VbeProfile& profile) {
  // Starts all false, so an item without a flag key gets its terminator.
  bool unterminated[VbeItemCount] = {};
  for (std::size_t i = 0; i < VbeItemCount; ++i) {
    const char* flag = VbeItemKeyNames[i].unterminated;
    if (flag) unterminated[i] = ReadOptionalFlag(vbe, flag, path);
  }
  for (std::size_t i = 0; i < VbeItemCount; ++i) {
    VbeLayoutItem& item = profile.items[i];
    bool isList = i == static_cast<std::size_t>(VbeItem::ModeList);
    std::optional<std::vector<uint8_t>> content =
        isList ? ReadModeList(vbe, path) : ReadText(vbe, VbeItemKeyNames[i].item, path);
    // Noted before the terminator goes on, because afterwards an item that was left out also holds
    // bytes.
    item.given = content.has_value();
    if (content) item.bytes = *content;
    // The terminator is part of the item's bytes and so counts in the size checks. A mode_list of
    // [257, 259] becomes 01 01 03 01 FF FF, 6 bytes; an item left out still gets its terminator.
    if (!unterminated[i]) {
      if (isList) {
        AppendWord(item.bytes, EndOfModeList);
      } else {
        item.bytes.push_back(0);
      }
    }
    std::string pointerKey = VbeItemKeyNames[i].pointer;
    if (vbe.contains(pointerKey)) {
      // With a home the item lies at that address, and LayVbeItemsOut does not advance past it.
      // Without the key, home is not touched.
      item.home = ReadFarAddress(vbe.at(pointerKey), FieldPath(path, pointerKey));
    }
  }
}

// The match is exact, so "ROM" is refused like any other unknown word.
VbePlacement ReadPlacement(const Json& value, const std::string& path) {
  std::string placement = ReadString(value, path);
  if (placement == "rom") return VbePlacement::Rom;
  if (placement == "buffer") return VbePlacement::Buffer;
  throw ProfileFault(path, Quoted(placement) + " is neither \"rom\" nor \"buffer\"");
}

// Has no default of its own: the caller calls it only when the key is given, and otherwise the
// value VbeProfile starts with stands.
DirectColourPixel ReadDirectColourPixel(const Json& value, const std::string& path) {
  std::string kind = ReadString(value, path);
  if (kind == "palette") return DirectColourPixel::Palette;
  if (kind == "raw") return DirectColourPixel::Raw;
  if (kind == "none") return DirectColourPixel::None;
  throw ProfileFault(path, Quoted(kind) + " is not \"palette\", \"raw\" or \"none\"");
}

// Takes the whole section rather than one value, because a missing key is settled here as Frame.
IndexedPixel ReadIndexedPixel(const Json& vbe, const char* key, const std::string& path) {
  if (!vbe.contains(key)) return IndexedPixel::Frame;
  std::string kind = ReadString(vbe.at(key), FieldPath(path, key));
  if (kind == "frame") return IndexedPixel::Frame;
  if (kind == "window") return IndexedPixel::Window;
  if (kind == "none") return IndexedPixel::None;
  throw ProfileFault(FieldPath(path, key),
                     Quoted(kind) + " is not \"frame\", \"window\" or \"none\"");
}

// The offset as the profile gives it, within the room the rules allow the
// list (CheckVbeRules holds it to the rest of them).
std::optional<uint16_t> ReadModeListBufferOffset(const Json& vbe, const std::string& path,
                                                 const VbeProfile& profile) {
  const char* key = "mode_list_buffer_offset";
  if (!vbe.contains(key)) return std::nullopt;
  // The bound depends on the placement, which must therefore be in the profile already. The
  // highest offset is 255 or 511, so the cast to 16 bits loses nothing.
  std::size_t roomEnd = ModeListRoomEnd(profile.placement);
  return static_cast<uint16_t>(
      ReadNumber(vbe.at(key), FieldPath(path, key), controller_block::ReservedArea, roomEnd - 1));
}

}  // namespace

// Reads the section into a fresh profile; an optional key left out mostly keeps the profile's
// initial value. The order matters in two places: the placement is read before the mode list's
// buffer offset, and CheckVbeRules runs once the items, the offset and the block size are all in.
VbeProfile ReadVbeProfile(const Json& vbe, const std::string& path) {
  CheckKeys(vbe, path, VbeKeys());
  VbeProfile profile;
  if (std::optional<std::vector<uint8_t>> signature = ReadText(vbe, SignatureKey, path)) {
    // The signature is a fixed array, so a longer text would be copied past its end and a shorter
    // one would keep part of the initial bytes.
    if (signature->size() != profile.signature.size()) {
      throw ProfileFault(FieldPath(path, SignatureKey),
                         "gives " + std::to_string(signature->size()) + " bytes; it has 4");
    }
    std::copy(signature->begin(), signature->end(), profile.signature.begin());
  }
  for (const ByteField& field : ByteFields) {
    if (vbe.contains(field.key)) {
      // The dot binds tighter than .*, so this reads as profile.*(field.field).
      profile.*field.field = ReadByte(vbe.at(field.key), FieldPath(path, field.key));
    }
  }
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
    // Read over the full 32-bit range so that the size rule sees the number as given: 65792 would
    // narrow to 256 and pass.
    uint32_t bytes = ReadNumber(vbe.at("controller_block_bytes"), blockPath, 0, 0xFFFFFFFFu);
    // Held to the rule before it is narrowed to the field.
    CheckControllerBlockBytes(bytes, blockPath);
    profile.controllerBlockBytes = static_cast<uint16_t>(bytes);
  }
  ReadLayoutItems(vbe, path, profile);
  profile.modeListBufferOffset = ReadModeListBufferOffset(vbe, path, profile);
  // Needs the placement, items, buffer offset and block size in place. The modes and pixel kinds
  // read after it play no part in these rules.
  CheckVbeRules(profile, path);
  if (vbe.contains("modes")) profile.modes = ReadModes(vbe.at("modes"), FieldPath(path, "modes"));
  if (vbe.contains("direct_colour_pixel")) {
    profile.directColourPixel = ReadDirectColourPixel(vbe.at("direct_colour_pixel"),
                                                      FieldPath(path, "direct_colour_pixel"));
  }
  profile.packedPixel = ReadIndexedPixel(vbe, "packed_pixel", path);
  profile.planarPixel = ReadIndexedPixel(vbe, "planar_pixel", path);
  if (std::optional<std::vector<uint8_t>> character = ReadText(vbe, TextModePixelKey, path)) {
    // Also refuses an empty text, for which front() below would be undefined. The count is in
    // bytes, not in characters as displayed.
    if (character->size() != 1) {
      throw ProfileFault(
          FieldPath(path, TextModePixelKey),
          "gives " + std::to_string(character->size()) + " bytes; it is one character");
    }
    profile.textModePixelCharacter = character->front();
  }
  return profile;
}

}  // namespace pcsim
