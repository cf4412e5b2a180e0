// Reads a recording of tests/rom_reference/ (tools/qemu-reference/record.sh):
// what QEMU's PC answered a probe on one VGA ROM build. Lines are a key and
// its value; "modes" and "edid" are followed by lines of hexadecimal.
#pragma once

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace rom_reference {

struct Recording {
  std::string rom;                                // the ROM file
  std::string qemu;                               // the command that produced the recording
  std::map<std::string, std::string> fields;      // "version" -> "0300"; "pci 02.0" -> dwords
  std::vector<std::string> modes;                 // the mode list, "0100", ...
  std::map<std::string, std::string> modeBlocks;  // "0100" -> status, hex of the block's head
  std::string edid;                               // hexadecimal, "" when none
  bool read = false;
};

inline bool IsHex(const std::string& text) {
  return !text.empty() && text.find_first_not_of("0123456789ABCDEF") == std::string::npos;
}

inline Recording Read(const std::string& path) {
  Recording recording;
  std::ifstream file(path);
  std::string line;
  std::string block;  // "modes" or "edid" while their lines follow
  while (std::getline(file, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string key;
    words >> key;
    if (block == "modes" && IsHex(key) && key.size() == 4) {
      for (std::string mode = key; !mode.empty(); mode.clear(), words >> mode) {
        recording.modes.push_back(mode);
      }
      continue;
    }
    if (block == "edid" && IsHex(key) && key.size() > 4) {
      recording.edid += key;
      continue;
    }
    block.clear();
    std::string rest;
    std::getline(words >> std::ws, rest);
    if (key == "modes" || key == "edid") {
      block = key;
    } else if (key == "mode") {
      recording.modeBlocks[rest.substr(0, 4)] = rest.substr(5);
    } else if (key == "pci" || key == "pci_sizes") {
      recording.fields[key + " " + rest.substr(0, 4)] = rest.substr(5);
    } else if (key == "rom") {
      recording.rom = rest;
    } else if (key == "qemu") {
      recording.qemu = rest;
    } else {
      recording.fields[key] = rest;
    }
  }
  // A recording is whole when the probe reached its end.
  recording.read =
      !recording.rom.empty() && recording.fields.count("end") == 1 && !recording.fields.empty();
  return recording;
}

}  // namespace rom_reference
