/*
 * Turns the JSON text of a machine profile, given directly or read from a file, into a
 * MachineProfile. The text is parsed to a tree, ReadProfileTree checks the top-level keys and
 * hands the sections to their own readers, and ReadMachineProfile gives every failure on the way
 * one type, ProfileFault. That fault knows the field but not the source, so the file route catches
 * it and adds the path.
 */
#include "platform/host/profile/machine_profile.h"

#include <exception>
#include <new>

#include "platform/host/base/regular_file.h"
#include "platform/host/profile/profile_json.h"
#include "platform/host/profile/profile_rules.h"
#include "platform/host/profile/profile_sections.h"
#include "platform/host/profile/shown_text.h"

namespace pcsim {
namespace {

// 1,048,576 bytes: a text of exactly that size passes, and one byte more is refused.
constexpr std::size_t LargestProfileBytes = 1 << 20;

std::string ReadProfileFile(const std::string& path) {
  std::string text;
  std::string fault;
  if (!ReadRegularFile(path, LargestProfileBytes, text, fault))
    throw ProfileSourceFault(path, fault);
  if (text.size() > LargestProfileBytes) {
    throw ProfileSourceFault(path, "the file is larger than 1 MiB, the most a profile may have");
  }
  return text;
}

// Catching ProfileFault alone is enough, since ReadMachineProfile turns the other standard
// exceptions into it.
MachineProfile ReadNamedProfile(const std::string& json, const std::string& source) {
  try {
    return ReadMachineProfile(json);
  } catch (const ProfileFault& fault) {
    throw ProfileSourceFault(source, fault.what());
  }
}

// A missing key and an explicit null both mean no VBE section; an empty object still goes to
// ReadVbeProfile.
std::optional<VbeProfile> ReadVbeSection(const Json& root) {
  if (!root.contains("vbe") || root.at("vbe").is_null()) return std::nullopt;
  const Json& vbe = root.at("vbe");
  if (!vbe.is_object()) {
    throw ProfileFault("vbe", "expected an object or null, found " + JsonTypeName(vbe));
  }
  return ReadVbeProfile(vbe, "vbe");
}

std::optional<Video7Profile> ReadVideo7Section(const Json& root) {
  if (!root.contains("video7") || root.at("video7").is_null()) return std::nullopt;
  const Json& video7 = root.at("video7");
  if (!video7.is_object()) {
    throw ProfileFault("video7", "expected an object or null, found " + JsonTypeName(video7));
  }
  return ReadVideo7Profile(video7, "video7");
}

// The checks and the reading of a parsed profile.
MachineProfile ReadProfileTree(const Json& root) {
  if (!root.is_object()) throw ProfileFault("", "the profile is not a JSON object");
  CheckKeys(root, "", {"name", "description", "vbe", "video7", "keyboard_slots", "video_rom"});
  // Both are read only to be checked: the results are dropped, as MachineProfile has no field for
  // them.
  for (const char* key : {"name", "description"}) {
    if (root.contains(key)) ReadString(root.at(key), key);
  }
  MachineProfile profile;
  profile.vbe = ReadVbeSection(root);
  profile.video7 = ReadVideo7Section(root);
  // Without the key the default of 15 slots stands. A null is not taken as absent here, unlike in
  // the two sections above; it goes to ReadNumber.
  if (root.contains("keyboard_slots")) {
    profile.keyboardSlots = static_cast<uint8_t>(ReadNumber(
        root.at("keyboard_slots"), "keyboard_slots", FewestKeyboardSlots, MostKeyboardSlots));
  }
  if (root.contains("video_rom")) {
    profile.videoRom = ReadVideoRomProfile(root.at("video_rom"), "video_rom");
  }
  return profile;
}

}  // namespace

// The one place where every fault of reading a profile becomes a
// ProfileFault: the reader's own, and whatever the libraries raise.
MachineProfile ReadMachineProfile(const std::string& json) {
  try {
    return ReadProfileTree(ParseProfileJson(json));
  } catch (const ProfileFault&) {
    throw;
  } catch (const std::bad_alloc&) {
    // Has to stand before the std::exception handler, which would catch bad_alloc too and show the
    // library's own wording.
    throw ProfileFault("", "too large to read (out of memory)");
  } catch (const std::exception& fault) {
    throw ProfileFault("", fault.what());
  }
}

std::runtime_error ProfileSourceFault(const std::string& source, const std::string& fault) {
  return std::runtime_error("machine profile " + ShownPath(source) + ": " + fault);
}

MachineProfile ReadMachineProfileFile(const std::string& path) {
  return ReadNamedProfile(ReadProfileFile(path), path);
}

}  // namespace pcsim
