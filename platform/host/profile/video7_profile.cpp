// The "video7" section of a machine profile.
#include <string>

#include "platform/host/profile/profile_rules.h"
#include "platform/host/profile/profile_sections.h"

namespace pcsim {
namespace {

// 6F04h reports the mode in AL, so a Video7 mode number is a byte.
constexpr uint16_t HighestVideo7Mode = 0xFF;

// Both sizes are required and neither has a default; unlike a VBE mode, a Video7 mode cannot leave
// one out.
Video7Mode ReadVideo7Mode(const Json& mode, const std::string& path) {
  RequireObject(mode, path);
  CheckKeys(mode, path, {"x", "y"});
  // Checked before at() is called, so a missing size is reported under its own path.
  for (const char* key : {"x", "y"}) {
    if (!mode.contains(key)) throw ProfileFault(FieldPath(path, key), "is missing");
  }
  return Video7Mode{ReadWord(mode.at("x"), FieldPath(path, "x")),
                    ReadWord(mode.at("y"), FieldPath(path, "y"))};
}

std::map<uint8_t, Video7Mode> ReadVideo7Modes(const Json& modes, const std::string& path) {
  RequireObject(modes, path);
  std::map<uint8_t, Video7Mode> table;
  for (const auto& [key, value] : modes.items()) {
    if (IsComment(key)) continue;
    std::string modePath = FieldPath(path, key);
    // The bound passed to ReadModeKey is what lets the number be narrowed to a byte without loss.
    auto number = static_cast<uint8_t>(ReadModeKey(key, modePath, HighestVideo7Mode));
    if (table.count(number) != 0) throw ProfileFault(modePath, "the mode is given twice");
    table[number] = ReadVideo7Mode(value, modePath);
  }
  return table;
}

}  // namespace

Video7Profile ReadVideo7Profile(const Json& video7, const std::string& path) {
  CheckKeys(video7, path, {"memory_config", "current_mode", "modes"});
  Video7Profile profile;
  if (video7.contains("memory_config")) {
    profile.memoryConfig = ReadByte(video7.at("memory_config"), FieldPath(path, "memory_config"));
  }
  std::string currentPath = FieldPath(path, "current_mode");
  if (video7.contains("current_mode")) {
    profile.currentMode = ReadByte(video7.at("current_mode"), currentPath);
  }
  // An empty "modes" object is not the same as none: it leaves the table empty, and
  // CheckVideo7Rules then refuses the section.
  if (video7.contains("modes")) {
    profile.modes = ReadVideo7Modes(video7.at("modes"), FieldPath(path, "modes"));
  } else {
    // Without a table the only mode is 3, at 80 by 25, so a current_mode given alone must be 3 to
    // pass the check below.
    profile.modes[0x03] = Video7Mode{80, 25};
  }
  // Runs last because it compares the current mode with the finished table, whichever of them the
  // profile gave.
  CheckVideo7Rules(profile, path);
  return profile;
}

}  // namespace pcsim
