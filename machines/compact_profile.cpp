// A build tool: reads a built-in profile with every check (a faulty one
// stops the build) and writes the same profile in a form cheaper to read,
// since the programs read one at every start: no blanks or line ends, and
// no field of a mode that reads the same when left out. Everything else
// stays as written.
//
//   compact_profile IN.json OUT.json
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/host/profile/machine_profile.h"
#include "platform/host/profile/profile_fields.h"  // Json, IsComment

namespace {

bool ReadsTheSame(const pcsim::Json& root, uint16_t mode, const pcsim::MachineProfile& original) {
  try {
    pcsim::MachineProfile profile = pcsim::ReadMachineProfile(root.dump());
    return profile.vbe && profile.vbe->modes.count(mode) != 0 &&
           profile.vbe->modes.at(mode) == original.vbe->modes.at(mode);
  } catch (const std::exception&) {
    return false;
  }
}

bool ListReadsTheSame(const pcsim::Json& root, const pcsim::MachineProfile& original) {
  try {
    pcsim::MachineProfile profile = pcsim::ReadMachineProfile(root.dump());
    const pcsim::VbeLayoutItem& list = profile.vbe->Item(pcsim::VbeItem::ModeList);
    const pcsim::VbeLayoutItem& originalList = original.vbe->Item(pcsim::VbeItem::ModeList);
    return list.given == originalList.given && list.bytes == originalList.bytes;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s IN.json OUT.json\n", argv[0]);
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  try {
    pcsim::MachineProfile profile = pcsim::ReadMachineProfile(text.str());
    pcsim::Json root = pcsim::Json::parse(text.str());
    // A mode's field that reads the same when left out (the reader's
    // default) is left out.
    if (profile.vbe && root["vbe"].contains("modes")) {
      pcsim::Json& modes = root["vbe"]["modes"];
      for (auto& [key, mode] : modes.items()) {
        if (pcsim::IsComment(key) || !mode.is_object()) continue;
        auto number = static_cast<uint16_t>(std::stoul(key, nullptr, 16));
        std::vector<std::string> fields;
        for (const auto& [field, value] : mode.items()) fields.push_back(field);
        for (const std::string& field : fields) {
          pcsim::Json kept = mode[field];
          mode.erase(field);
          if (ReadsTheSame(root, number, profile)) continue;
          // A "0x..." text is read as the number it names, which costs less.
          mode[field] = kept;
          if (!kept.is_string() || kept.get<std::string>().rfind("0x", 0) != 0) continue;
          mode[field] = std::stoul(kept.get<std::string>(), nullptr, 16);
          if (!ReadsTheSame(root, number, profile)) mode[field] = kept;
        }
      }
    }
    if (profile.vbe && root["vbe"].contains("mode_list") && root["vbe"]["mode_list"].is_array()) {
      pcsim::Json kept = root["vbe"]["mode_list"];
      for (auto& entry : root["vbe"]["mode_list"]) {
        if (entry.is_string() && entry.get<std::string>().rfind("0x", 0) == 0) {
          entry = std::stoul(entry.get<std::string>(), nullptr, 16);
        }
      }
      if (!ListReadsTheSame(root, profile)) root["vbe"]["mode_list"] = kept;
    }
    std::ofstream out(argv[2], std::ios::binary);
    out << root.dump();
    if (!out) throw std::runtime_error(std::string("cannot write ") + argv[2]);
  } catch (const std::exception& fault) {
    std::fprintf(stderr, "%s: %s\n", argv[1], fault.what());
    return 1;
  }
  return 0;
}
