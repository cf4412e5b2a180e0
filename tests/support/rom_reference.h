// Reads a recording of tests/rom_reference/ (tools/qemu-reference/record.sh):
// what QEMU's PC answered a probe on one VGA ROM build. Lines are a key and
// its value; "modes" and "edid" are followed by lines of hexadecimal.
#pragma once

#include <stdlib.h>  // mkdtemp

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace rom_reference {

struct Recording {
  std::string rom;                                // the ROM file
  std::string qemu;                               // the command that produced the recording
  std::string qemuVersion;                        // "7.2.22 (Debian ...)"
  std::string romHash;                            // the ROM file's SHA-256, in hexadecimal
  std::map<std::string, std::string> fields;      // "version" -> "0300"; "pci 02.0" -> dwords
  std::vector<std::string> modes;                 // the mode list, "0100", ...
  std::map<std::string, std::string> modeBlocks;  // "0100" -> status, hex of the block's head
  std::string edid;                               // hexadecimal, "" when none
  bool read = false;
  std::string note;  // ReadOrRecord: the one line saying it recorded now, or why it failed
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
    } else if (key == "qemu_version") {
      recording.qemuVersion = rest;
    } else if (key == "rom_sha256") {
      recording.romHash = rest;
    } else {
      recording.fields[key] = rest;
    }
  }
  // A recording is whole when the probe reached its end.
  recording.read =
      !recording.rom.empty() && recording.fields.count("end") == 1 && !recording.fields.empty();
  return recording;
}

inline std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// The first line a shell command prints, without its line end.
inline std::string FirstLineOf(const std::string& command) {
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return "";
  char line[512];
  std::string text = std::fgets(line, sizeof line, pipe) != nullptr ? line : "";
  pclose(pipe);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

inline std::string Sha256Of(const std::string& file) {
  std::string line = FirstLineOf("sha256sum < " + Quoted(file) + " 2>/dev/null");
  std::string hash = line.substr(0, 64);
  return hash.size() == 64 && hash.find_first_not_of("0123456789abcdef") == std::string::npos ? hash
                                                                                              : "";
}

// As record.sh names it; "" when QEMU is not installed.
inline std::string InstalledQemuVersion() {
  std::string line = FirstLineOf("qemu-system-i386 --version 2>/dev/null");
  std::size_t at = line.rfind("version ");
  return at == std::string::npos ? "" : line.substr(at + 8);
}

// The recording in `path` when the ROM file it names (or `romFile` in its
// place) and the QEMU installed are the ones it was made with. Otherwise
// (Debian shipped another ROM or QEMU) the same build recorded by
// record.sh on the QEMU installed, kept in `keptDir` for the runs after
// while it still fits; `note` then says so in one line, which is printed
// too. A recording that cannot be had is returned unread, `note` saying
// why.
inline Recording ReadOrRecord(const std::string& path, std::string romFile = "",
                              const std::string& keptDir = ZT_ROM_REFERENCE_KEPT_DIR) {
  namespace fs = std::filesystem;
  Recording stored = Read(path);
  if (!stored.read) {
    stored.note = path + " is not a whole recording";
    return stored;
  }
  if (romFile.empty()) romFile = stored.rom;
  const std::string hash = Sha256Of(romFile);
  const std::string qemu = InstalledQemuVersion();
  if (hash.empty()) {
    stored.read = false;
    stored.note = "the ROM " + romFile + " cannot be read";
    return stored;
  }
  auto fits = [&](const Recording& recording) {
    return recording.read && recording.rom == romFile && recording.romHash == hash &&
           (qemu.empty() || recording.qemuVersion == qemu);
  };
  const std::string name = fs::path(path).stem().string();
  if (fits(stored)) {
    if (qemu.empty()) {
      stored.note =
          name + ": QEMU is not installed; held to the recording of QEMU " + stored.qemuVersion;
      std::printf("%s\n", stored.note.c_str());
    }
    return stored;
  }
  std::string why = stored.romHash != hash || stored.rom != romFile
                        ? "the ROM " + romFile + " (SHA-256 " + hash.substr(0, 16) +
                              "...) is not the recorded one (" + stored.romHash.substr(0, 16) +
                              "...)"
                        : "QEMU " + qemu + " is not the recorded " + stored.qemuVersion;
  Recording unread;
  if (qemu.empty()) {
    unread.note = name + ": " + why + ", and QEMU is not installed to record it again";
    return unread;
  }
  Recording kept = Read(keptDir + "/" + name + ".txt");
  if (fits(kept)) {
    kept.note =
        name + ": " + why + ": held to the recording QEMU " + qemu + " made of it in " + keptDir;
    std::printf("%s\n", kept.note.c_str());
    return kept;
  }
  // Recorded in a folder of its own and moved into place whole, so that
  // tests recording the same build at once never read half a file.
  std::error_code error;
  fs::create_directories(keptDir, error);
  std::string folder = keptDir + "/recording-XXXXXX";
  if (mkdtemp(folder.data()) == nullptr) {
    unread.note = name + ": " + why + ", and " + keptDir + " cannot be written";
    return unread;
  }
  // record.sh bounds QEMU's run; the probe's build takes a second.
  std::string command = "timeout 300 sh " + Quoted(ZT_ROM_REFERENCE_RECORDER) + " -o " +
                        Quoted(folder) + " -r " + Quoted(romFile) + " " + Quoted(name) + " >" +
                        Quoted(folder + "/log") + " 2>&1";
  int status = std::system(command.c_str());
  Recording now = Read(folder + "/" + name + ".txt");
  if (status != 0 || !fits(now)) {
    std::ifstream log(folder + "/log");
    std::string said((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    unread.note = name + ": " + why + ", and recording it again failed: " + said;
  } else {
    fs::rename(folder + "/" + name + ".txt", keptDir + "/" + name + ".txt", error);
    now.note = name + ": " + why + ": compared with a recording taken now from QEMU " + qemu;
    std::printf("%s\n", now.note.c_str());
  }
  fs::remove_all(folder, error);
  return unread.note.empty() ? now : unread;
}

}  // namespace rom_reference
