#include "tests/dos/runner/dosbox_back_end.h"

#include <sys/mount.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <map>
#include <sstream>

#include "e2e/cases/typed_key_cases.h"
#include "platform/host/profile/machine_catalogue.h"
#include "tests/dos/fixture/pack_profile.h"
#include "tests/dos/runner/processes.h"
#include "tests/support/run_transcripts.h"

namespace fs = std::filesystem;

namespace dos_runner {

namespace {

using namespace back_end;
using run_transcripts::ReadFile;
using run_transcripts::UpperName;
using run_transcripts::WithHostBufferAddresses;
using run_transcripts::WriteFile;

// The session of the fixture's rows, one DOSBox boot for all of them.
const char* const FixtureSession = "e2e";
// VIDCAP's capture, first in each machine's own session.
const char* const CaptureRun = "vidcap_capture";
// The size of the drive that fills up, as tmpfs takes it.
const char* const SmallDrive = "8k";

bool IsHostProgram(const std::string& program) {
  return program == "scrhunt" || program == "probex" || program == "orva" || program == "vidcap";
}

fs::path ResultsOf(const std::string& session) {
  return fs::path(ZT_BUILD_DIR) / "tests" / "dos" / "sessions" / session;
}

// A DOS program's .COM: the four programs' own, or one of the tests'.
fs::path ImageOf(const std::string& program) {
  std::string file = UpperName(program) + ".COM";
  return IsHostProgram(program) ? fs::path(ZT_BUILD_DIR) / "dos" / file
                                : fs::path(ZT_BUILD_DIR) / "tests" / "dos" / file;
}

std::string Numbered(char kind, std::size_t index) {
  char name[16];
  std::snprintf(name, sizeof name, "%c%03zu.TXT", kind, index);
  return name;
}

// DOS sets the errorlevel for IF ERRORLEVEL only, which holds for n and
// above: the last SET that runs names it (0, 1 to 10, or 130).
std::string ErrorlevelChain(const std::string& file) {
  std::string chain = "SET LEVEL=0\r\n";
  for (int level : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 130}) {
    chain +=
        "IF ERRORLEVEL " + std::to_string(level) + " SET LEVEL=" + std::to_string(level) + "\r\n";
  }
  return chain + "ECHO %LEVEL%> " + file + "\r\n";
}

// `text` as `cat -A` shows it: control characters as ^X, each line's end as $.
std::string Visible(const std::string& text) {
  std::string shown;
  for (char c : text) {
    unsigned byte = static_cast<unsigned char>(c);
    if (c == '\n') {
      shown += "$\n";
    } else if (byte < 0x20 || byte == 0x7F) {
      shown += '^';
      shown += static_cast<char>(byte ^ 0x40);
    } else {
      shown += c;
    }
  }
  return shown;
}

// The difference of two outputs as diff -u shows it, the expected text as
// "-" ("^M" a carriage return), or "" when they are the same.
std::string Difference(const std::string& expected, const std::string& actual) {
  if (expected == actual) return "";
  WorkFolder folder("dosbox-diff");
  WriteFile(folder.Path() / "expected", expected);
  WriteFile(folder.Path() / "actual", actual);
  RunProcess({{"diff", "-u", "--label", "expected", "--label", "actual",
               (folder.Path() / "expected").string(), (folder.Path() / "actual").string()},
              {},
              "/dev/null",
              folder.Path() / "diff",
              "/dev/null",
              20});
  std::string diff = ReadFile(folder.Path() / "diff");
  folder.Close(true);
  return "the output differs (- expected, + actual; ^M is a carriage return):\n" + Visible(diff);
}

// The session of a row's test: on its machine's own BIOS when it applies
// there (a row of a program with a Linux build is also run with the
// fixture, and checked there with its program's rows).
std::string SessionOf(const E2eCase& row) {
  if (row.RunsOn(DosboxMachine)) {
    return row.session.empty() ? DosboxMachineType(row.machine) : row.session;
  }
  return row.RunsOn(DosboxFixture) ? FixtureSession : "";
}

std::vector<const E2eCase*> RowsOfSession(const std::string& session) {
  std::vector<const E2eCase*> rows;
  for (const E2eCase& row : EndToEndCases()) {
    bool runs = session == FixtureSession ? row.RunsOn(DosboxFixture)
                                          : row.RunsOn(DosboxMachine) && SessionOf(row) == session;
    if (runs) rows.push_back(&row);
  }
  return rows;
}

// The files one session left: for each run its number, name and, when the
// fixture could not take its profile, why.
struct Listed {
  std::size_t index = 0;
  std::string packFault;
};

std::map<std::string, Listed> ListOf(const fs::path& results) {
  std::map<std::string, Listed> listed;
  std::istringstream list(ReadFile(results / "runs.txt"));
  std::string line, packFault;
  while (std::getline(list, line) && std::getline(list, packFault)) {
    std::size_t blank = line.find(' ');
    if (blank == std::string::npos) continue;
    listed[line.substr(blank + 1)] = {std::stoul(line.substr(0, blank)), packFault};
  }
  return listed;
}

// The batch lines of one row with the fixture answering from its profile:
// RUNWITH gives the program its tail exactly, trailing blanks included;
// RUNSTATE reads back the keyboard buffer and empties it.
std::string FixtureLines(const E2eCase& row, std::size_t index, const std::string& pack,
                         const fs::path& c) {
  std::string program = UpperName(row.program) + ".COM";
  WriteFile(c / Numbered('K', index), row.keys);
  std::string tail;
  for (const std::string& arg : row.args) tail += " " + arg;
  WriteFile(c / Numbered('C', index), program + "\r\n" + tail);
  std::string input = row.input == DosInput::Nul ? "NUL" : Numbered('K', index);
  return "PROFBIOS " + pack + " > " + Numbered('F', index) + "\r\nRUNWITH " + Numbered('C', index) +
         " < " + input + " > " + Numbered('O', index) + "\r\n" +
         ErrorlevelChain(Numbered('L', index)) + "RUNSTATE > " + Numbered('S', index) + "\r\n";
}

// The batch lines of one row on DOSBox's own BIOS: the program started by
// the batch file itself, in the memory DOS has left.
std::string MachineLines(const E2eCase& row, std::size_t index, const fs::path& c) {
  std::string tail;
  for (const std::string& arg : row.args) tail += " " + arg;
  std::string line = UpperName(row.program) + tail;
  if (row.filler > 0) {
    // RUNWITH writes the filler, then runs the program on in the same file.
    WriteFile(c / Numbered('C', index), UpperName(row.program) + ".COM\r\n" + tail);
    WriteFile(c / Numbered('X', index), std::string(row.filler, '.'));
    if (!fs::exists(c / "RUNWITH.COM")) {
      fs::copy_file(fs::path(ZT_BUILD_DIR) / "tests" / "dos" / "RUNWITH.COM", c / "RUNWITH.COM");
    }
    line = "RUNWITH " + Numbered('C', index) + " " + Numbered('X', index);
  }
  if (row.input == DosInput::File) {
    WriteFile(c / Numbered('K', index), row.keys);
    line += " < " + Numbered('K', index);
  } else if (row.input == DosInput::Nul) {
    line += " < NUL";
  }
  if (row.output == DosOutput::File) line += " > " + Numbered('O', index);
  if (row.output == DosOutput::FullDrive) line += " > D:\\" + Numbered('O', index);
  return line + "\r\n" + ErrorlevelChain(Numbered('L', index));
}

// Boots DOSBox as the machine `type` on RESULTS/c as drive C:, with the
// further `mounts`, running SESSION.BAT, which ends it; DOSBox's exit
// status, -1 when it did not end within `limit` seconds. With the fixture
// DOS's EMS and UMB are off: nothing else in the memory the fixture writes
// (docs/design/dos-fixture.md).
int BootDosbox(const fs::path& results, const std::string& type, bool fixture,
               const std::string& mounts, int limit) {
  std::string dosSection = fixture ? "[dos]\nems=false\numb=false\n" : "";
  WriteFile(results / "dosbox.conf", "[sdl]\noutput=surface\n[dosbox]\nmachine=" + type +
                                         "\n[cpu]\ncycles=max\n[mixer]\nnosound=true\n" +
                                         dosSection + "[autoexec]\nmount c \"" +
                                         (results / "c").string() + "\"\n" + mounts +
                                         "c:\nSESSION\n");
  // DOSBox keeps its own settings under HOME.
  return RunProcess({{ZT_DOSBOX, "-conf", (results / "dosbox.conf").string(), "-noconsole"},
                     {"HOME=" + results.string(), "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"},
                     "/dev/null",
                     results / "dosbox.log",
                     results / "dosbox.log",
                     limit});
}

}  // namespace

std::vector<std::string> Sessions() {
  std::vector<std::string> sessions;
  for (const auto& [machine, type] : DosboxMachineTypes()) sessions.push_back(type);
  for (const E2eCase& row : EndToEndCases()) {
    std::string session = SessionOf(row);
    if (session.empty()) continue;
    bool known = false;
    for (const std::string& listed : sessions) known = known || listed == session;
    if (!known) sessions.push_back(session);
  }
  return sessions;
}

std::string SessionMachineType(const std::string& session) {
  if (session == FixtureSession) return "svga_s3";
  for (const auto& [machine, type] : DosboxMachineTypes()) {
    if (type == session) return type;
  }
  std::vector<const E2eCase*> rows = RowsOfSession(session);
  return rows.empty() ? "" : DosboxMachineType(rows.front()->machine);
}

bool SessionHasCapture(const std::string& session) {
  return session == SessionMachineType(session) && session != FixtureSession;
}

std::string SessionOfRow(const E2eCase& row) {
  return SessionOf(row);
}

int RunSession(const std::string& session) {
  const std::string type = SessionMachineType(session);
  if (type.empty()) {
    std::fprintf(stderr, "dos_runner: no session %s\n", session.c_str());
    return 2;
  }
  const bool fixture = session == FixtureSession;
  std::vector<const E2eCase*> rows = RowsOfSession(session);
  fs::path results = ResultsOf(session);
  fs::remove_all(results);
  fs::path c = results / "c";
  fs::create_directories(c);

  // A drive that fills up as a full disk does: a tmpfs, which needs root
  // to mount; where it cannot be, the session's rows are skipped.
  bool smallDrive = false;
  for (const E2eCase* row : rows) smallDrive = smallDrive || row->output == DosOutput::FullDrive;
  WorkFolder drive("dosbox-drive");
  std::string mountD;
  if (smallDrive) {
    if (mount("zt-small-drive", drive.Path().c_str(), "tmpfs", 0,
              (std::string("size=") + SmallDrive).c_str()) != 0) {
      std::string why = std::string("no drive that fills up: a tmpfs cannot be mounted here (") +
                        std::strerror(errno) + ")";
      WriteFile(results / "skipped", why + "\n");
      std::printf("%s\n", why.c_str());
      drive.Close(true);
      return 77;
    }
    mountD = "mount d \"" + drive.Path().string() + "\"\n";
  }

  std::string batch = "@ECHO OFF\r\n";
  std::string list;
  std::size_t index = 0;
  std::map<std::string, std::string> packs;  // machine -> file, or "" when refused
  std::map<std::string, std::string> packFaults;
  if (SessionHasCapture(session)) {
    fs::copy_file(ImageOf("vidcap"), c / "VIDCAP.COM");
    ++index;
    batch += "VIDCAP > " + Numbered('O', index) + "\r\n" + ErrorlevelChain(Numbered('L', index));
    list += std::to_string(index) + " " + CaptureRun + "\n\n";
  }
  if (fixture) {
    for (const char* helper : {"PROFBIOS.COM", "RUNSTATE.COM", "RUNWITH.COM"}) {
      fs::copy_file(fs::path(ZT_BUILD_DIR) / "tests" / "dos" / helper, c / helper);
    }
  }
  for (const E2eCase* row : rows) {
    ++index;
    std::string packFault;
    fs::path image = ImageOf(row->program);
    if (!fs::exists(c / image.filename())) fs::copy_file(image, c / image.filename());
    if (fixture) {
      if (!packs.count(row->machine)) {
        try {
          std::string name = "P" + std::to_string(packs.size() + 1) + ".BIN";
          std::vector<uint8_t> packed =
              pcsim::PackMachineProfile(pcsim::LoadMachineProfile(row->machine));
          WriteFile(c / name, std::string(packed.begin(), packed.end()));
          packs[row->machine] = name;
        } catch (const std::exception& fault) {
          packs[row->machine] = "";
          packFaults[row->machine] = fault.what();
        }
      }
      packFault = packFaults[row->machine];
      if (packFault.empty()) batch += FixtureLines(*row, index, packs[row->machine], c);
    } else {
      batch += MachineLines(*row, index, c);
    }
    list += std::to_string(index) + " " + row->name + "\n" + packFault + "\n";
  }
  // DOSBox's autoexec holds a few kilobytes: the rows go in a batch file,
  // which ends the session itself. Its lines are not echoed, so what a
  // program left on the screen stays there for the next row to look at.
  WriteFile(c / "SESSION.BAT", batch + "EXIT\r\n");
  WriteFile(results / "runs.txt", list);
  const int limit = 60 + 2 * static_cast<int>(index);
  int status = BootDosbox(results, type, fixture, mountD, limit);
  if (smallDrive) {
    for (const auto& entry : fs::directory_iterator(drive.Path())) {
      fs::copy_file(entry.path(), results / ("D-" + entry.path().filename().string()));
    }
    umount(drive.Path().c_str());
  }
  drive.Close(true);

  // The first run the session did not reach, if any.
  std::string stopped;
  std::size_t stoppedAt = 0;
  for (const auto& [name, listed] : ListOf(results)) {
    bool reached = !listed.packFault.empty() || fs::exists(c / Numbered('L', listed.index));
    if (!reached && (stopped.empty() || listed.index < stoppedAt)) {
      stopped = name;
      stoppedAt = listed.index;
    }
  }
  if (status != 0 || !stopped.empty()) {
    std::printf(
        "DOSBox did not finish the %s session within %d seconds (or failed), stopping in %s:\n%s",
        session.c_str(), limit, stopped.empty() ? "(none: after the last)" : stopped.c_str(),
        ReadFile(results / "dosbox.log").c_str());
    return 1;
  }
  return 0;
}

// What one run of a session left, against the row.
std::vector<std::string> RunFaults(const E2eCase& row, const std::string& session) {
  fs::path results = ResultsOf(session);
  fs::path c = results / "c";
  std::map<std::string, Listed> listed = ListOf(results);
  auto found = listed.find(row.name);
  if (found == listed.end()) return {"the session " + session + " did not run it"};
  const Listed& run = found->second;
  if (!run.packFault.empty()) return {"the profile cannot be packed: " + run.packFault};
  if (!fs::exists(c / Numbered('L', run.index))) {
    return {"the session did not reach its end: " + ReadFile(results / "dosbox.log")};
  }
  std::vector<std::string> faults;
  std::string out = ReadFile(c / Numbered('O', run.index));
  if (session == FixtureSession) {
    std::string fixture = ReadFile(c / Numbered('F', run.index));
    if (!fixture.empty()) faults.push_back("the fixture said: " + fixture);
    std::istringstream state(ReadFile(c / Numbered('S', run.index)));
    std::string keysLeft, buffer;
    std::getline(state, keysLeft);
    std::getline(state, buffer);
    if (!keysLeft.empty() && keysLeft.back() == '\r') keysLeft.pop_back();
    unsigned segment = 0, offset = 0;
    if (std::sscanf(buffer.c_str(), "buffer %x:%x", &segment, &offset) == 2) {
      out = WithHostBufferAddresses(out, segment, offset);
    }
    if (keysLeft != row.keysLeft) {
      faults.push_back("keystrokes left \"" + keysLeft + "\", expected \"" + row.keysLeft + "\"");
    }
  }
  // What VIDCAP writes is its capture in the machine's own session.
  std::string whole = Crlf(row.out);
  if (row.program == "vidcap") {
    std::string type = DosboxMachineType(row.machine);
    whole =
        ReadFile(ResultsOf(type) / "c" / Numbered('O', ListOf(ResultsOf(type))[CaptureRun].index));
  }
  if (row.output == DosOutput::File) {
    if (!fs::exists(c / Numbered('O', run.index))) {
      faults.push_back("the run left no output file");
    } else {
      std::string difference = Difference(whole, out);
      if (!difference.empty()) faults.push_back(difference);
    }
  } else if (row.output == DosOutput::FullDrive) {
    // The first bytes of what the program writes where there is room.
    out = ReadFile(results / ("D-" + Numbered('O', run.index)));
    if (out.size() != row.keptBytes) {
      faults.push_back("the output holds " + std::to_string(out.size()) + " bytes, expected " +
                       std::to_string(row.keptBytes));
    } else if (whole.size() < row.keptBytes || whole.compare(0, row.keptBytes, out) != 0) {
      faults.push_back("the output's " + std::to_string(row.keptBytes) +
                       " bytes are not the first of the whole output");
    }
  }
  int errorlevel = std::atoi(ReadFile(c / Numbered('L', run.index)).c_str());
  if (errorlevel != row.exitCode) {
    faults.push_back("exit code " + std::to_string(errorlevel) + ", expected " +
                     std::to_string(row.exitCode));
  }
  return faults;
}

int CheckRow(const E2eCase& row) {
  std::string session = SessionOf(row);
  if (session.empty()) {
    std::fprintf(stderr, "dos_runner: %s does not run under DOSBox\n", row.name.c_str());
    return 2;
  }
  if (fs::exists(ResultsOf(session) / "skipped")) {
    std::printf("%s", ReadFile(ResultsOf(session) / "skipped").c_str());
    return 77;
  }
  std::vector<std::string> faults = RunFaults(row, session);
  for (const std::string& fault : faults) std::printf("%s\n", fault.c_str());
  return faults.empty() ? 0 : 1;
}

int CheckProgram(const std::string& program) {
  int failed = 0, checked = 0;
  for (const E2eCase& row : EndToEndCases()) {
    if (row.program != program || !row.RunsOn(DosboxFixture)) continue;
    ++checked;
    std::vector<std::string> faults = RunFaults(row, FixtureSession);
    std::printf("%s %s\n", faults.empty() ? "PASS" : "FAIL", row.name.c_str());
    for (const std::string& fault : faults) std::printf("    %s\n", fault.c_str());
    failed += faults.empty() ? 0 : 1;
  }
  if (checked == 0) {
    std::fprintf(stderr, "dos_runner: no row of %s runs with the fixture\n", program.c_str());
    return 2;
  }
  std::printf("%d of %d rows failed\n", failed, checked);
  return failed == 0 ? 0 : 1;
}

fs::path CaptureOf(const std::string& type) {
  return fs::path(ZT_BUILD_DIR) / "tests" / "dos" / "captures" / (type + ".json");
}

int CheckCapture(const std::string& type) {
  std::string builtin;
  for (const auto& [machine, machineType] : DosboxMachineTypes()) {
    if (machineType == type) builtin = machine;
  }
  if (builtin.empty()) {
    std::fprintf(stderr, "dos_runner: no DOSBox machine %s\n", type.c_str());
    return 2;
  }
  fs::path results = ResultsOf(type);
  fs::path capture = CaptureOf(type);
  fs::create_directories(capture.parent_path());
  fs::remove(capture);
  std::map<std::string, Listed> listed = ListOf(results);
  std::size_t index = listed.count(CaptureRun) ? listed[CaptureRun].index : 0;
  if (index == 0 || !fs::exists(results / "c" / Numbered('L', index)) ||
      !fs::exists(results / "c" / Numbered('O', index))) {
    std::printf("the session did not reach the end of the capture\n%s",
                ReadFile(results / "dosbox.log").c_str());
    return 1;
  }
  int level = std::atoi(ReadFile(results / "c" / Numbered('L', index)).c_str());
  if (level != 0) {
    std::printf("VIDCAP's exit code %d, expected 0\n", level);
    return 1;
  }
  fs::copy_file(results / "c" / Numbered('O', index), capture);
  // A drift of either the built-in profile or DOSBox shows.
  WorkFolder folder("dosbox-capture-" + type);
  int status = RunProcess(
      {{ZT_COMPARE_PROFILES, (fs::path(ZT_SOURCE_DIR) / "machines" / (builtin + ".json")).string(),
        capture.string()},
       {},
       "/dev/null",
       folder.Path() / "compare.out",
       folder.Path() / "compare.out",
       60});
  std::printf("%s", ReadFile(folder.Path() / "compare.out").c_str());
  // What lies at C000:0000 under DOSBox is its stub, no ROM: the capture
  // names it, and the ROM machine refuses it, leaving the answers.
  std::string saved = ReadFile(capture);
  const std::string note =
      "\"_video_rom_note\": \"DOSBox's own video BIOS, a stub whose calls trap out to DOSBox";
  if (saved.find(note) == std::string::npos) {
    std::printf("the capture does not name DOSBox's stub (%s)\n", note.c_str());
    status = 1;
  }
  WriteFile(folder.Path() / "none", "");
  int refused = RunProcess({{(fs::path(ZT_PROGRAM_DIR) / "orva").string()},
                            {"PCSIM_MACHINE=rom:" + capture.string()},
                            folder.Path() / "none",
                            folder.Path() / "rom.out",
                            folder.Path() / "rom.err",
                            60});
  std::string line = ReadFile(folder.Path() / "rom.err");
  if (refused != 2 || line.find(": it is DOSBox's own video BIOS, a stub") == std::string::npos) {
    std::printf("the ROM machine ran the stub (exit code %d): %s\n", refused, line.c_str());
    status = 1;
  }
  folder.Close(status == 0);
  return status == 0 ? 0 : 1;
}

int Replay(const E2eCase& row) {
  std::string type = DosboxMachineType(row.machine);
  WorkFolder folder("dosbox-replay");
  WriteFile(folder.Path() / "keys", row.input == DosInput::File ? row.keys : "");
  fs::path capture = CaptureOf(type);
  std::vector<std::string> argv = {(fs::path(ZT_PROGRAM_DIR) / row.program).string()};
  argv.insert(argv.end(), row.args.begin(), row.args.end());
  int status = RunProcess({argv,
                           {"PCSIM_MACHINE=" + capture.string()},
                           folder.Path() / "keys",
                           folder.Path() / "out",
                           folder.Path() / "err",
                           20});
  std::vector<std::string> faults;
  std::string difference = Difference(Crlf(row.out), ReadFile(folder.Path() / "out"));
  if (!difference.empty()) faults.push_back("on " + capture.string() + ": " + difference);
  if (status != row.exitCode) {
    faults.push_back("exit code " + std::to_string(status) + ", expected " +
                     std::to_string(row.exitCode) + "; standard error:\n" +
                     ReadFile(folder.Path() / "err"));
  }
  for (const std::string& fault : faults) std::printf("%s\n", fault.c_str());
  folder.Close(true);
  return faults.empty() ? 0 : 1;
}

namespace {

std::string TypistWords(const std::vector<TypedKey>& keys) {
  std::string words;
  for (const TypedKey& key : keys) {
    char word[8];
    std::snprintf(word, sizeof word, " %04X", key.keystroke);
    words += word;
  }
  return words;
}

// The typed keys' rows in one boot: the fixture loaded with the row's
// profile, its keys handed to the typist, SCRHUNT run with the keyboard
// as its input, the errorlevel, and what the typist says is left. Whether
// DOSBox finished.
bool RunTypedKeysSession(const fs::path& results) {
  fs::path c = results / "c";
  fs::create_directories(c);
  for (const char* helper : {"PROFBIOS.COM", "TYPIST.COM"}) {
    fs::copy_file(fs::path(ZT_BUILD_DIR) / "tests" / "dos" / helper, c / helper);
  }
  fs::copy_file(ImageOf("scrhunt"), c / "SCRHUNT.COM");
  // Where INT 1Bh points before any program has run.
  std::string batch = "@ECHO OFF\r\nTYPIST\r\nTYPIST > " + Numbered('T', 0) + "\r\n";
  for (std::size_t index = 1; index <= TypedKeysCases().size(); ++index) {
    const TypedKeysCase& row = TypedKeysCases()[index - 1];
    std::vector<uint8_t> pack = pcsim::PackMachineProfile(pcsim::LoadMachineProfile(row.machine));
    std::string profile = "P" + std::to_string(index) + ".BIN";
    WriteFile(c / profile, std::string(pack.begin(), pack.end()));
    std::string args;
    for (const std::string& arg : row.args) args += " " + arg;
    batch += "PROFBIOS " + profile + " > " + Numbered('F', index) + "\r\n";
    batch += "TYPIST" + TypistWords(row.keys) + "\r\n";
    batch += "SCRHUNT" + args + " > " + Numbered('O', index) + "\r\n";
    batch += ErrorlevelChain(Numbered('L', index));
    batch += "TYPIST > " + Numbered('T', index) + "\r\n";
  }
  WriteFile(c / "SESSION.BAT", batch + "EXIT\r\n");
  constexpr int Limit = 60;
  if (BootDosbox(results, "svga_s3", true, "", Limit) == 0) return true;
  std::printf("DOSBox did not finish within %d seconds (or failed):\n%s", Limit,
              ReadFile(results / "dosbox.log").c_str());
  return false;
}

// The number of typed keys' rows that failed.
int CheckTypedKeysRows(const fs::path& results) {
  fs::path c = results / "c";
  // Every key read, and the break vector as DOS had it before.
  std::string before = ReadFile(c / Numbered('T', 0));
  std::size_t vector = before.find(", INT 1Bh at ");
  std::string allRead =
      vector == std::string::npos ? "(no typist's report)" : "00 keys left" + before.substr(vector);
  int failed = 0;
  for (std::size_t index = 1; index <= TypedKeysCases().size(); ++index) {
    const TypedKeysCase& row = TypedKeysCases()[index - 1];
    std::vector<std::string> faults;
    if (!fs::exists(c / Numbered('T', index))) {
      faults.push_back("the run did not reach its end");
    } else {
      std::string fixture = ReadFile(c / Numbered('F', index));
      if (!fixture.empty()) faults.push_back("the fixture said: " + fixture);
      std::string difference = Difference(Crlf(row.out), ReadFile(c / Numbered('O', index)));
      if (!difference.empty()) faults.push_back(difference);
      int errorlevel = std::atoi(ReadFile(c / Numbered('L', index)).c_str());
      if (errorlevel != row.exitCode) {
        faults.push_back("exit code " + std::to_string(errorlevel) + ", expected " +
                         std::to_string(row.exitCode));
      }
      std::string left = ReadFile(c / Numbered('T', index));
      if (left != allRead) faults.push_back("the typist says " + left + ", not " + allRead);
    }
    std::printf("%s %s\n", faults.empty() ? "PASS" : "FAIL", row.name.c_str());
    for (const std::string& fault : faults) std::printf("    %s\n", fault.c_str());
    failed += faults.empty() ? 0 : 1;
  }
  std::printf("%d of %zu rows failed\n", failed, TypedKeysCases().size());
  return failed;
}

}  // namespace

int RunTypedKeys() {
  fs::path results = ResultsOf("typed_keys");
  fs::remove_all(results);
  bool finished = false;
  try {
    finished = RunTypedKeysSession(results);
  } catch (const std::exception& fault) {
    std::printf("the session could not be set up: %s\n", fault.what());
  }
  return CheckTypedKeysRows(results) == 0 && finished ? 0 : 1;
}

bool Replays(const E2eCase& row) {
  return row.RunsOn(DosboxMachine) && row.RunsOn(Captures) && row.output == DosOutput::File &&
         row.program != "vidcap" && IsHostProgram(row.program);
}

}  // namespace dos_runner
