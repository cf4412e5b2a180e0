// The end-to-end table: every case runs the real program on both platforms,
// the host build on the simulated PC (tests/e2e/e2e_table_test.cpp) and the
// DOS build under DOSBox (tests/dos/runner/), with the profile fixture
// loaded from the same machine profile or on DOSBox's own machine, and both
// must print exactly `out`.
//
// A row (E2eCase), field by field:
//   name      unique, letters, digits and "_" only: the test's name on both
//             platforms (the group's prefix first: "ProbexModeAnalysis_...")
//   program   "scrhunt", "probex" or "orva"; under DOSBox alone also "vidcap"
//             and the DOS tests' own "doscheck", "fixcheck" and "holdmem"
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
//   notOn     the back ends the row does not apply to (below), 0 for none
// and, for the DOS program alone (Dosbox*):
//   input     standard input: `keys` in a file, DOS's NUL device, or the
//             keyboard (nothing typed)
//   output    standard output: a file compared with `out` (VIDCAP's with the
//             capture its machine's session took first), the screen (only
//             the exit code is compared), or a file on a drive that fills up
//             (keptBytes)
//   session   the DOSBox boot the row shares on its machine's own BIOS: ""
//             for the machine's, or a boot of its own ("low_memory": what a
//             row holds stays held for the rows after it; "full_disk")
//   keptBytes with DosOutput::FullDrive, the bytes the output must hold: the
//             first of `out`, or for VIDCAP of the machine's capture
//   filler    bytes written into the output file before the program writes
//             on in it (RUNWITH.COM's filler): DOSBox reports a full drive
//             only once its 4 KB buffer of the file goes out
// Add a row to the group's list in cases/<program>_cases.cpp (or a new
// group there); every back end it applies to picks it up.
//
// The back ends: the host program on the row's machine (Linux) and on
// VIDCAP's capture of it (Captures: the Linux program's capture, and for a
// DOSBox machine also VIDCAP.COM's capture in DOSBox); the DOS program
// under DOSBox with the profile fixture answering as the machine
// (DosboxFixture); and on the DOSBox machines (dosbox-s3, dosbox-vbe12,
// dosbox-nolfb, dosbox-vga, DOSBox's own machines as VIDCAP captured them)
// the DOS program on DOSBox's own BIOS (DosboxMachine) instead.
//
// The one difference allowed on DOS: a far address inside the caller's
// controller buffer, which DOS places where it will, is compared as the
// simulated PC's 1000:4000 plus the same distance into the buffer.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace back_end {
enum : unsigned {
  Linux = 1,
  Captures = 2,
  DosboxFixture = 4,
  DosboxMachine = 8,
};
}  // namespace back_end

enum class DosInput { File, Nul, Keyboard };
enum class DosOutput { File, Screen, FullDrive };

struct E2eCase {
  std::string name;
  std::string program;
  std::string machine;
  std::vector<std::string> args;
  std::string keys;
  std::string out;
  int exitCode = 0;
  std::string keysLeft = "";
  unsigned notOn = 0;
  DosInput input = DosInput::File;
  DosOutput output = DosOutput::File;
  std::string session = "";
  std::size_t keptBytes = 0;
  std::size_t filler = 0;

  // Whether the row applies on `backEnd`: under DOSBox a row on a DOSBox
  // machine runs on DOSBox's own BIOS (DosboxMachine), any other row with
  // the fixture (DosboxFixture).
  bool RunsOn(unsigned backEnd) const;
};

// The whole table, every group in turn.
const std::vector<E2eCase>& EndToEndCases();

// The groups (one file each).
std::vector<E2eCase> ProbexCases();
std::vector<E2eCase> ScrhuntCases();
std::vector<E2eCase> ScrhuntSettingCases();
std::vector<E2eCase> OrvaCases();
std::vector<E2eCase> DosboxCases();

// The DOSBox machine type of a built-in DOSBox machine ("dosbox-s3" gives
// "svga_s3"), "" for any other machine.
std::string DosboxMachineType(const std::string& machine);
// Every DOSBox machine: its built-in name and its DOSBox machine type.
std::vector<std::pair<std::string, std::string>> DosboxMachineTypes();

// A transcript written with "\n" line ends, as the programs write it: CR LF.
std::string Crlf(const std::string& lines);
// The path of a test machine profile of tests/machines ("probex-modes.json").
std::string TestMachine(const std::string& fileName);
// A description turned into a name: each word capitalised, the rest dropped
// ("a lone H is no mode" gives "ALoneHIsNoMode").
std::string CaseName(const std::string& description);
