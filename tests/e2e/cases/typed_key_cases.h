// The table of keys typed by a person: SCRHUNT's replies and beeps with the
// keys coming from the keyboard, not from a file. It runs on Linux at a
// pseudo-terminal (tests/e2e/typed_keys_test.cpp) and on DOS under DOSBox,
// where a resident typist hands the keyboard BIOS one keystroke at a time
// (tests/dos/typist/, the DOS runner's tests/dos/runner/). On both the
// output goes into a file, which must get exactly `out`.
//
// A key (TypedKey) is what a person presses: its keystroke word at the PC
// (scan code and character, as the keyboard BIOS stores it) and the bytes
// a terminal sends for it. Ctrl-Break has no bytes: the keyboard BIOS calls
// INT 1Bh for it, and on Linux it is SIGINT.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct TypedKey {
  uint16_t keystroke;    // the keyboard BIOS's word; see the two below
  std::string terminal;  // what a terminal sends ("" for SIGINT)
};
// The typist's words for Ctrl-Break now, and for Ctrl-Break at the next
// pixel the program writes (while a frame is drawn).
constexpr uint16_t CtrlBreakKeystroke = 0xFFFF;
constexpr uint16_t CtrlBreakWhileDrawingKeystroke = 0xFFFE;

struct TypedKeysCase {
  std::string name;
  std::string machine;            // a built-in profile's name
  std::vector<std::string> args;  // SCRHUNT's command line
  std::vector<TypedKey> keys;
  std::string out;       // standard output, "\n" for CR LF
  int exitCode = 0;      // 130 on Linux: the end by SIGINT a shell reports so
  bool terminal = true;  // false: a key a terminal cannot time (DOS only)
};

const std::vector<TypedKeysCase>& TypedKeysCases();
