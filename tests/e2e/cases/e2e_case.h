// The end-to-end table: every case runs the real program on both platforms,
// the host build on the simulated PC (tests/e2e/e2e_table_test.cpp) and the
// DOS build under DOSBox with the profile fixture loaded from the same
// machine profile (tests/dos/parity/), and both must print exactly `out`.
//
// A row (E2eCase), field by field:
//   name      unique, letters, digits and "_" only: the test's name on both
//             platforms (the group's prefix first: "ProbexModeAnalysis_...")
//   program   "scrhunt", "probex" or "orva"
//   machine   a built-in profile's name ("univbe"), or TestMachine("x.json")
//             for a profile of tests/machines
//   args      the command line, word by word ({"18"}, {} for none)
//   keys      standard input, one byte per key ("0\n y": a reply, then keys)
//   out       standard output with "\n" for each CR LF; the clear screen is
//             the form feed "\f" it is in a file or pipe
//   exitCode  the exit code (the DOS errorlevel)
//   keysLeft  the BIOS keyboard buffer when the program has ended, as the
//             simulated PC reports it: "SET MODE18=105<Enter> [1F53 ...]",
//             "" for an empty buffer
// Add a row to the group's list in cases/<program>_cases.cpp (or a new
// group there); both platforms pick it up.
//
// The one difference allowed on DOS: a far address inside the caller's
// controller buffer, which DOS places where it will, is compared as the
// simulated PC's 1000:4000 plus the same distance into the buffer.
#pragma once

#include <string>
#include <vector>

struct E2eCase {
  std::string name;
  std::string program;
  std::string machine;
  std::vector<std::string> args;
  std::string keys;
  std::string out;
  int exitCode = 0;
  std::string keysLeft;
};

// The whole table, every group in turn.
const std::vector<E2eCase>& EndToEndCases();

// The groups (one file each).
std::vector<E2eCase> ProbexCases();
std::vector<E2eCase> ScrhuntCases();
std::vector<E2eCase> ScrhuntSettingCases();
std::vector<E2eCase> OrvaCases();

// A transcript written with "\n" line ends, as the programs write it: CR LF.
std::string Crlf(const std::string& lines);
// The path of a test machine profile of tests/machines ("probex-modes.json").
std::string TestMachine(const std::string& fileName);
// A description turned into a name: each word capitalised, the rest dropped
// ("a lone H is no mode" gives "ALoneHIsNoMode").
std::string CaseName(const std::string& description);
