// Compares two machine profiles as machines: "name", "description" and the
// comment keys (beginning with "_") are left out at every level, but for
// "_unwritten", VIDCAP's word on the bytes a BIOS left alone, which the
// machine's replay cannot show and so must agree as written; left out too are
// the keys of what the pixel write does, which VIDCAP switches no mode to
// see, and the video ROM, which no built-in machine holds (their ROMs are
// not this project's to ship); the rest must be equal. Prints what differs
// (as a JSON patch from the first to the second) and exits 1 when they
// differ, 2 when a file cannot be read.
//
//   compare_profiles EXPECTED.json ACTUAL.json
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;

Json WithoutNotes(const Json& value, bool topLevel) {
  if (!value.is_object()) return value;
  Json kept = Json::object();
  for (const auto& [key, member] : value.items()) {
    if (!key.empty() && key[0] == '_' && key != "_unwritten") continue;
    if (topLevel && (key == "name" || key == "description" || key == "video_rom")) continue;
    if (key == "direct_colour_pixel" || key == "text_mode_pixel" || key == "packed_pixel" ||
        key == "planar_pixel") {
      continue;
    }
    kept[key] = WithoutNotes(member, false);
  }
  return kept;
}

bool Read(const char* path, Json& into) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  if (!file) {
    std::cerr << path << ": cannot be read\n";
    return false;
  }
  into = Json::parse(text.str(), nullptr, false);
  if (into.is_discarded()) {
    std::cerr << path << ": not valid JSON\n";
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: compare_profiles EXPECTED.json ACTUAL.json\n";
    return 2;
  }
  Json expected;
  Json actual;
  if (!Read(argv[1], expected) || !Read(argv[2], actual)) return 2;
  Json patch = Json::diff(WithoutNotes(expected, true), WithoutNotes(actual, true));
  if (patch.empty()) return 0;
  std::cerr << argv[2] << " differs from " << argv[1] << ":\n" << patch.dump(2) << "\n";
  return 1;
}
