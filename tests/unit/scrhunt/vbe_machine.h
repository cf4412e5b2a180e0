// Small machine profiles for the unit tests of the mode search, written as
// tables of modes.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "common/single.h"
#include "tests/support/test_machine.h"

namespace scrhunt_test {

struct ModeEntry {
  uint16_t number;
  uint16_t attributes;
  uint16_t x;
  uint16_t y;
  uint8_t bpp = 8;
  uint8_t charW = 8;
  uint8_t charH = 16;
};

// Attributes: bits 0 (hardware), 1 (extended information), 2 (BIOS
// output), 3 (colour) and 4 (graphics).
constexpr uint16_t FullGraphics = 0x1F;
constexpr uint16_t FullText = 0x0F;
constexpr uint16_t NoBiosOutput = 0x1B;    // bit 2 clear
constexpr uint16_t NoHardware = 0x1E;      // bit 0 clear
constexpr uint16_t NoExtendedInfo = 0x1D;  // bit 1 clear

inline std::string Hex(uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "\"0x%X\"", value);
  return text;
}

struct VbeMachine {
  int versionMajor = 2;
  int versionMinor = 0;
  std::string oemString = "PCSIM test BIOS";
  std::string oemStringHex;        // raw bytes instead, when given
  std::vector<uint16_t> modeList;  // FFFFh is appended unless unterminated
  std::vector<ModeEntry> modes;    // the modes with an information block
  std::string extraVbeKeys;        // further "key": value pairs, each followed by ","

  std::string Json() const {
    std::string json = "{\"vbe\": {" + extraVbeKeys;
    json += "\"version_major\": " + std::to_string(versionMajor) +
            ", \"version_minor\": " + std::to_string(versionMinor) + ", ";
    if (oemStringHex.empty()) {
      json += "\"oem_string\": \"" + oemString + "\", ";
    } else {
      json += "\"oem_string_hex\": \"" + oemStringHex + "\", ";
    }
    json += "\"mode_list\": [";
    for (size_t i = 0; i < modeList.size(); ++i) json += (i ? ", " : "") + Hex(modeList[i]);
    json += "], \"modes\": {";
    for (size_t i = 0; i < modes.size(); ++i) {
      const ModeEntry& mode = modes[i];
      json += (i ? ", " : "") + Hex(mode.number) + ": {\"attributes\": " + Hex(mode.attributes) +
              ", \"x\": " + std::to_string(mode.x) + ", \"y\": " + std::to_string(mode.y) +
              ", \"bpp\": " + std::to_string(mode.bpp) +
              ", \"char_w\": " + std::to_string(mode.charW) +
              ", \"char_h\": " + std::to_string(mode.charH) + "}";
    }
    json += "}}}";
    return json;
  }
};

// A machine whose list holds exactly the given modes, in order.
inline VbeMachine MachineWith(const std::vector<ModeEntry>& modes) {
  VbeMachine machine;
  for (const ModeEntry& mode : modes) machine.modeList.push_back(mode.number);
  machine.modes = modes;
  return machine;
}

inline VbeMachine Univbe(VbeMachine machine) {
  machine.oemString = "Universal VESA test TSR";
  return machine;
}

inline Single Number(int32_t value) {
  return Single::FromInteger(value);
}

// Calls of one function of INT 10h in the log, in order.
inline std::vector<pcsim::CallRecord> VideoCalls(uint16_t ax) {
  std::vector<pcsim::CallRecord> calls;
  for (const pcsim::CallRecord& call : pcsim::CallLog()) {
    if (call.vector == 0x10 && call.in.ax == ax) calls.push_back(call);
  }
  return calls;
}

// The BX of every 4F02h call: the modes set, in order.
inline std::vector<uint16_t> ModesSet() {
  std::vector<uint16_t> modes;
  for (const pcsim::CallRecord& call : VideoCalls(0x4F02)) modes.push_back(call.in.bx);
  return modes;
}

// The CX of every 4F01h call: the modes asked about, in order.
inline std::vector<uint16_t> ModesAskedAbout() {
  std::vector<uint16_t> modes;
  for (const pcsim::CallRecord& call : VideoCalls(0x4F01)) modes.push_back(call.in.cx);
  return modes;
}

}  // namespace scrhunt_test
