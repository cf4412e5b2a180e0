/*
 * Writes a machine profile as a compact byte image and reads it back. An image is the mark, a
 * format byte, the keyboard slots, then a flag and, if set, the fields for the VBE section and
 * likewise for Video7. Fields carry no tags or offsets, so the write and read functions must name
 * the same fields in the same order and widths. The reader checks every length, flag and kind,
 * holds the values to the profile rules, and reports a fault with its byte position as a
 * ProfileFault.
 */
#include "platform/host/profile/profile_image.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/host/profile/profile_fields.h"  // ProfileFault
#include "platform/host/profile/profile_rules.h"

namespace pcsim {
namespace {

constexpr uint8_t Magic[4] = {'Z', 'T', 'P', 'I'};
// ReadProfileImage accepts this number alone, so a change to the layout needs a new one; otherwise
// images in the former layout would be read with their fields shifted.
constexpr uint8_t Format = 3;

// The smallest space a stored mode takes, used to test a count against the bytes left: a word for
// the number, then the block.
constexpr std::size_t ModeEntryBytes = 2 + ModeInfoBlockSize;
// One byte for the number and a word each for width and height: 1 + 2 + 2.
constexpr std::size_t Video7EntryBytes = 5;

// Appends fields back to back, without padding, numbers low byte first whatever the host's own
// order.
class ImageWriter {
 public:
  void Byte(uint8_t value) { bytes_.push_back(value); }
  void Flag(bool value) { Byte(value ? 1 : 0); }
  // 0x0105 is stored as 05 01.
  void Word(uint16_t value) {
    Byte(static_cast<uint8_t>(value & 0xFF));
    Byte(static_cast<uint8_t>(value >> 8));
  }
  void Dword(uint32_t value) {
    Word(static_cast<uint16_t>(value & 0xFFFF));
    Word(static_cast<uint16_t>(value >> 16));
  }
  void Bytes(const uint8_t* data, std::size_t size) {
    bytes_.insert(bytes_.end(), data, data + size);
  }
  // Segment before offset, so C000:8000 becomes 00 C0 00 80.
  void Address(FarAddress address) {
    Word(address.segment);
    Word(address.offset);
  }
  void OptionalWord(const std::optional<uint16_t>& value) {
    Flag(value.has_value());
    if (value) Word(*value);
  }
  // Moves the bytes out, so it belongs after the last write.
  std::vector<uint8_t> Take() { return std::move(bytes_); }

 private:
  std::vector<uint8_t> bytes_;
};

// Walks an image from front to back. It keeps a pointer to the caller's bytes and copies nothing,
// so they must outlive the reader. Each advance of at_ follows a successful Need, which keeps at_
// from passing size_.
class ImageReader {
 public:
  ImageReader(const uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  // At least `bytes` more bytes are there, for `what`.
  void Need(std::size_t bytes, const char* what) const {
    // Compares with the bytes left rather than adding to at_: at_ is at most size_, so the
    // subtraction cannot wrap, while a sum with a huge length could.
    if (size_ - at_ < bytes) {
      throw ProfileFault("", "the image is truncated: it ends at byte " + std::to_string(size_) +
                                 ", inside the " + what);
    }
  }
  uint8_t Byte(const char* what) {
    Need(1, what);
    return data_[at_++];
  }
  bool Flag(const char* what) {
    uint8_t value = Byte(what);
    // Byte has already stepped past the flag, so at_ - 1 is the flag's own position.
    if (value > 1) Fault(at_ - 1, std::string("the flag of the ") + what + " is neither 0 nor 1");
    return value == 1;
  }
  // One of the values 0 to `last` of an enumeration.
  uint8_t Choice(uint8_t last, const char* what) {
    uint8_t value = Byte(what);
    if (value > last) {
      Fault(at_ - 1, std::string("the ") + what + " is " + std::to_string(value) +
                         ", above the last kind, " + std::to_string(last));
    }
    return value;
  }
  uint16_t Word(const char* what) {
    Need(2, what);
    uint16_t value = static_cast<uint16_t>(data_[at_] | data_[at_ + 1] << 8);
    at_ += 2;
    return value;
  }
  uint32_t Dword(const char* what) {
    // The low word is read in a statement of its own because the order of two calls within one
    // expression with | is not fixed.
    uint32_t low = Word(what);
    return low | static_cast<uint32_t>(Word(what)) << 16;
  }
  // The pointer leads into the image itself and is good only as long as the image is.
  const uint8_t* Bytes(std::size_t count, const char* what) {
    Need(count, what);
    const uint8_t* start = data_ + at_;
    at_ += count;
    return start;
  }
  FarAddress Address(const char* what) {
    FarAddress address;
    address.segment = Word(what);
    address.offset = Word(what);
    return address;
  }
  std::optional<uint16_t> OptionalWord(const char* what) {
    if (!Flag(what)) return std::nullopt;
    return Word(what);
  }
  // A count of entries of `entryBytes` each, no more than the bytes left
  // can hold, so a wrong count never makes the reader reserve much.
  std::size_t Count(std::size_t count, std::size_t entryBytes, const char* what) const {
    // Only checks and does not advance: 3 entries of 5 bytes need 15 bytes still unread.
    Need(count * entryBytes, what);
    return count;
  }
  std::size_t At() const { return at_; }
  bool AtEnd() const { return at_ == size_; }

  [[noreturn]] void Fault(std::size_t at, const std::string& fault) const {
    throw ProfileFault("", "the image is malformed at byte " + std::to_string(at) + ": " + fault);
  }

 private:
  const uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

void WriteVbe(ImageWriter& out, const VbeProfile& vbe) {
  out.Bytes(vbe.signature.data(), vbe.signature.size());
  out.Byte(vbe.versionMajor);
  out.Byte(vbe.versionMinor);
  out.Dword(vbe.capabilities);
  out.Word(vbe.totalMemory64k);
  out.Byte(vbe.oemSoftwareMajor);
  out.Byte(vbe.oemSoftwareMinor);
  // Stored as 0 for Rom and 1 for Buffer, which ReadVbe takes back as a flag.
  out.Byte(vbe.placement == VbePlacement::Buffer ? 1 : 0);
  out.Address(vbe.romAddress);
  out.OptionalWord(vbe.modeListBufferOffset);
  out.OptionalWord(vbe.controllerBlockBytes);
  // The number of items is fixed by the array, so no count is stored. An item that is not given,
  // with no bytes and no home, takes 6 bytes: flag, four bytes of length, flag.
  for (const VbeLayoutItem& item : vbe.items) {
    out.Flag(item.given);
    out.Dword(static_cast<uint32_t>(item.bytes.size()));
    out.Bytes(item.bytes.data(), item.bytes.size());
    out.Flag(item.home.has_value());
    if (item.home) out.Address(*item.home);
  }
  out.Dword(static_cast<uint32_t>(vbe.modes.size()));
  // The map yields its numbers in rising order, which ReadVbe demands.
  for (const auto& [number, block] : vbe.modes) {
    out.Word(number);
    out.Bytes(block.data(), block.size());
  }
  // The enumerators' numeric values go into the image, so reordering them changes what existing
  // images mean.
  out.Byte(static_cast<uint8_t>(vbe.directColourPixel));
  out.Byte(static_cast<uint8_t>(vbe.packedPixel));
  out.Byte(static_cast<uint8_t>(vbe.planarPixel));
  out.Flag(vbe.textModePixelCharacter.has_value());
  if (vbe.textModePixelCharacter) out.Byte(*vbe.textModePixelCharacter);
}

void WriteVideo7(ImageWriter& out, const Video7Profile& video7) {
  out.Byte(video7.memoryConfig);
  out.Byte(video7.currentMode);
  // The keys are single bytes, so there are at most 256 modes and the count fits a word.
  out.Word(static_cast<uint16_t>(video7.modes.size()));
  for (const auto& [number, mode] : video7.modes) {
    out.Byte(number);
    out.Word(mode.width);
    out.Word(mode.height);
  }
}

// A profile file could not give what breaks a rule of every profile, and
// the machine relies on them: an image is held to the same rules, and a
// broken one is named at byte `at`.
template <typename Check>
void HoldToTheRules(const ImageReader& in, std::size_t at, Check check) {
  // The rule's message, with its field path, is kept as the text after the byte position.
  try {
    check();
  } catch (const ProfileFault& fault) {
    in.Fault(at, fault.what());
  }
}

VbeProfile ReadVbe(ImageReader& in) {
  VbeProfile vbe;
  std::copy_n(in.Bytes(vbe.signature.size(), "VBE signature"), vbe.signature.size(),
              vbe.signature.begin());
  vbe.versionMajor = in.Byte("VBE version");
  vbe.versionMinor = in.Byte("VBE version");
  vbe.capabilities = in.Dword("VBE capabilities");
  vbe.totalMemory64k = in.Word("VBE total memory");
  vbe.oemSoftwareMajor = in.Byte("OEM software version");
  vbe.oemSoftwareMinor = in.Byte("OEM software version");
  vbe.placement = in.Flag("placement") ? VbePlacement::Buffer : VbePlacement::Rom;
  vbe.romAddress = in.Address("ROM address");
  vbe.modeListBufferOffset = in.OptionalWord("mode list buffer offset");
  vbe.controllerBlockBytes = in.OptionalWord("controller block size");
  for (VbeLayoutItem& item : vbe.items) {
    item.given = in.Flag("VBE item");
    std::size_t size = in.Count(in.Dword("VBE item"), 1, "VBE item");
    const uint8_t* bytes = in.Bytes(size, "VBE item");
    item.bytes.assign(bytes, bytes + size);
    if (in.Flag("VBE item's pointer")) item.home = in.Address("VBE item's pointer");
  }
  // Runs before the modes and pixel choices are read, so the check sees an empty mode map and the
  // default choices. A fault is placed at the byte just after the items.
  HoldToTheRules(in, in.At(), [&] { CheckVbeRules(vbe, "vbe"); });
  std::size_t count = in.Count(in.Dword("VBE mode count"), ModeEntryBytes, "VBE modes");
  for (std::size_t i = 0; i < count; ++i) {
    std::size_t numberAt = in.At();
    uint16_t number = in.Word("VBE modes");
    // The last key is the greatest so far, so this refuses duplicates as well as disorder. It also
    // makes the end of the map the right hint for the insertion below.
    if (!vbe.modes.empty() && number <= vbe.modes.rbegin()->first) {
      in.Fault(numberAt, "the VBE modes are not in rising order");
    }
    ModeInfoBlock& block = vbe.modes.emplace_hint(vbe.modes.end(), number, ModeInfoBlock{})->second;
    std::copy_n(in.Bytes(block.size(), "VBE modes"), block.size(), block.begin());
  }
  // None is the last enumerator and so serves as the upper bound; a kind added after it would be
  // refused until the bound is changed.
  vbe.directColourPixel = static_cast<DirectColourPixel>(
      in.Choice(static_cast<uint8_t>(DirectColourPixel::None), "direct colour pixel"));
  vbe.packedPixel = static_cast<IndexedPixel>(
      in.Choice(static_cast<uint8_t>(IndexedPixel::None), "packed pixel"));
  vbe.planarPixel = static_cast<IndexedPixel>(
      in.Choice(static_cast<uint8_t>(IndexedPixel::None), "planar pixel"));
  if (in.Flag("text mode pixel")) vbe.textModePixelCharacter = in.Byte("text mode pixel");
  return vbe;
}

Video7Profile ReadVideo7(ImageReader& in) {
  Video7Profile video7;
  video7.memoryConfig = in.Byte("Video7 memory config");
  video7.currentMode = in.Byte("Video7 current mode");
  std::size_t count = in.Count(in.Word("Video7 mode count"), Video7EntryBytes, "Video7 modes");
  for (std::size_t i = 0; i < count; ++i) {
    std::size_t numberAt = in.At();
    uint8_t number = in.Byte("Video7 modes");
    if (!video7.modes.empty() && number <= video7.modes.rbegin()->first) {
      in.Fault(numberAt, "the Video7 modes are not in rising order");
    }
    uint16_t width = in.Word("Video7 modes");
    video7.modes.emplace_hint(video7.modes.end(), number,
                              Video7Mode{width, in.Word("Video7 modes")});
  }
  // Unlike the VBE check, this one comes after the modes, so the rules see the whole section.
  HoldToTheRules(in, in.At(), [&] { CheckVideo7Rules(video7, "video7"); });
  return video7;
}

}  // namespace

std::vector<uint8_t> WriteProfileImage(const MachineProfile& profile) {
  // The built-in machines carry no ROM image: Debian's ROMs are under
  // other licences than this project's.
  if (profile.videoRom) {
    // The image has no field for a ROM, so the profile is refused rather than written with its ROM
    // silently lost.
    throw ProfileFault("video_rom", "a built-in machine holds no video ROM; leave the key out");
  }
  ImageWriter out;
  out.Bytes(Magic, sizeof Magic);
  out.Byte(Format);
  out.Byte(profile.keyboardSlots);
  out.Flag(profile.vbe.has_value());
  if (profile.vbe) WriteVbe(out, *profile.vbe);
  out.Flag(profile.video7.has_value());
  if (profile.video7) WriteVideo7(out, *profile.video7);
  return out.Take();
}

MachineProfile ReadProfileImage(const uint8_t* data, std::size_t size) {
  ImageReader in(data, size);
  // An image shorter than the mark fails inside Bytes as truncated, before any comparison.
  if (!std::equal(Magic, Magic + sizeof Magic, in.Bytes(sizeof Magic, "image's mark"))) {
    in.Fault(0, "it does not begin with the mark of a profile image");
  }
  uint8_t format = in.Byte("image's format");
  // Checked before the other fields, whose layout depends on it. The format byte follows the mark,
  // hence the position sizeof Magic, 4.
  if (format != Format) {
    in.Fault(sizeof Magic, "format " + std::to_string(format) + ", where this program reads " +
                               std::to_string(Format));
  }
  MachineProfile profile;
  profile.keyboardSlots = in.Byte("keyboard slots");
  // The slots byte has just been read, so At() - 1 points back to it.
  HoldToTheRules(in, in.At() - 1,
                 [&] { CheckKeyboardSlots(profile.keyboardSlots, "keyboard_slots"); });
  if (in.Flag("VBE section")) profile.vbe = ReadVbe(in);
  if (in.Flag("Video7 section")) profile.video7 = ReadVideo7(in);
  // The sections must use up the image exactly. With neither present it is 8 bytes long: mark 4,
  // format 1, slots 1 and two zero flags.
  if (!in.AtEnd()) in.Fault(in.At(), "bytes are left over after the profile");
  return profile;
}

}  // namespace pcsim
