// Runs the rows of the end-to-end table (tests/e2e/cases/e2e_case.h) on the
// DOS programs under DOSBox, every selected row in one DOSBox boot:
//
//   dos_e2e_runner DOSBOX PROGRAM_DIR FIXTURE_DIR NAME_PREFIX
//   dos_e2e_runner --session RESULTS DOSBOX PROGRAM_DIR FIXTURE_DIR NAME_PREFIX...
//   dos_e2e_runner --check RESULTS NAME_PREFIX
//
// The first runs and checks the rows whose names begin with NAME_PREFIX.
// --session runs the rows of every prefix given in one boot (DOSBox takes
// longer to start than a program's rows take to run) and leaves their
// files in RESULTS; --check then checks the rows of one prefix there.
//
// For each row the batch file loads the row's machine profile into the
// resident fixture (PROFBIOS.COM, from the profile packed here), runs the
// program with the row's command line and its keys as redirected standard
// input, collects the errorlevel, and lets RUNSTATE.COM read back the BIOS
// keyboard buffer. Each row's output, exit code and keystrokes left must
// be exactly the row's. One line per row; exit code 0 when all pass.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/cases/e2e_case.h"
#include "platform/host/profile/machine_catalogue.h"
#include "tests/dos/fixture/pack_profile.h"
#include "tests/dos/runner/processes.h"
#include "tests/support/run_transcripts.h"

namespace fs = std::filesystem;

namespace {

using run_transcripts::ReadFile;
using run_transcripts::UpperName;
using run_transcripts::WithHostBufferAddresses;
using run_transcripts::WriteFile;

struct Paths {
  std::string dosbox, programs, fixtures;
};

std::string Numbered(char kind, std::size_t index) {
  char name[16];
  std::snprintf(name, sizeof name, "%c%03zu.TXT", kind, index);
  return name;
}

struct RowFiles {
  const E2eCase* row;
  std::size_t index;
  std::string packFault;  // the packer's refusal, if any
};

// DOS sets the errorlevel for IF ERRORLEVEL only, which holds for n and
// above: the last SET that runs names it.
std::string ErrorlevelChain(const std::string& file) {
  std::string chain = "SET LEVEL=0\r\n";
  for (int level = 1; level <= 10; ++level) {
    chain +=
        "IF ERRORLEVEL " + std::to_string(level) + " SET LEVEL=" + std::to_string(level) + "\r\n";
  }
  return chain + "ECHO %LEVEL%> " + file + "\r\n";
}

std::string Diff(const std::string& expected, const std::string& actual) {
  return run_transcripts::Diff(expected, actual, "expected", "got");
}

// Runs the rows in one DOSBox boot in `work` (emptied first), its drive C:
// in work/c; the rows' files there are numbered as the rows are. DOSBox's
// exit status, 0 when it finished.
int RunSession(const Paths& paths, const std::vector<const E2eCase*>& rows, const fs::path& work,
               std::vector<RowFiles>& files) {
  fs::remove_all(work);
  fs::path c = work / "c";
  fs::create_directories(c);
  for (const char* helper : {"PROFBIOS.COM", "RUNSTATE.COM", "RUNWITH.COM"}) {
    fs::copy_file(fs::path(paths.fixtures) / helper, c / helper);
  }

  std::map<std::string, std::string> packs;  // machine -> file, or "" when refused
  std::map<std::string, std::string> packFaults;
  std::string batch = "@ECHO OFF\r\n";
  for (const E2eCase* row : rows) {
    RowFiles file{row, files.size() + 1, ""};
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
    if (packs[row->machine].empty()) {
      file.packFault = packFaults[row->machine];
      files.push_back(file);
      continue;
    }
    std::string program = UpperName(row->program) + ".COM";
    if (!fs::exists(c / program)) fs::copy_file(fs::path(paths.programs) / program, c / program);
    WriteFile(c / Numbered('K', file.index), row->keys);
    // RUNWITH gives the program its tail exactly, trailing blanks included.
    std::string tail;
    for (const std::string& arg : row->args) tail += " " + arg;
    WriteFile(c / Numbered('C', file.index), program + "\r\n" + tail);
    batch += "PROFBIOS " + packs[row->machine] + " > " + Numbered('F', file.index) + "\r\n";
    batch += "RUNWITH " + Numbered('C', file.index) + " < " + Numbered('K', file.index) + " > " +
             Numbered('O', file.index) + "\r\n";
    batch += ErrorlevelChain(Numbered('L', file.index));
    batch += "RUNSTATE > " + Numbered('S', file.index) + "\r\n";
    files.push_back(file);
  }
  batch += "exit\r\n";
  WriteFile(c / "RUN.BAT", batch);
  WriteFile(work / "dosbox.conf",
            "[sdl]\noutput=surface\n[dosbox]\nmachine=svga_s3\n[cpu]\ncycles=max\n"
            "[mixer]\nnosound=true\n[dos]\nems=false\numb=false\n[autoexec]\nmount c \"" +
                c.string() + "\"\nc:\nRUN.BAT\n");

  // DOSBox keeps its own settings under HOME.
  int limit = 60 + 2 * static_cast<int>(rows.size());
  int status = dos_runner::RunProcess(
      {{paths.dosbox, "-conf", (work / "dosbox.conf").string(), "-noconsole"},
       {"HOME=" + work.string(), "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"},
       "/dev/null",
       work / "dosbox.log",
       work / "dosbox.log",
       limit});
  if (status != 0) {
    std::printf("DOSBox did not finish within %d seconds (or failed):\n%s", limit,
                ReadFile(work / "dosbox.log").c_str());
  }
  // Which row is which, and why a row did not run, for --check.
  std::string list;
  for (const RowFiles& file : files) {
    list += std::to_string(file.index) + " " + file.row->name + "\n" + file.packFault + "\n";
  }
  WriteFile(work / "rows.txt", list);
  return status;
}

// Checks the rows' files in work/c; the number of rows that failed.
int CheckRows(const std::vector<RowFiles>& files, const fs::path& work) {
  fs::path c = work / "c";
  int failed = 0;
  for (const RowFiles& file : files) {
    const E2eCase& row = *file.row;
    std::vector<std::string> faults;
    if (!file.packFault.empty()) {
      faults.push_back("the profile cannot be packed: " + file.packFault);
    } else if (!fs::exists(c / Numbered('S', file.index))) {
      faults.push_back("the run did not reach its end");
    } else {
      std::string fixture = ReadFile(c / Numbered('F', file.index));
      if (!fixture.empty()) faults.push_back("the fixture said: " + fixture);
      std::istringstream state(ReadFile(c / Numbered('S', file.index)));
      std::string keysLeft, buffer;
      std::getline(state, keysLeft);
      std::getline(state, buffer);
      if (!keysLeft.empty() && keysLeft.back() == '\r') keysLeft.pop_back();
      std::string out = ReadFile(c / Numbered('O', file.index));
      unsigned segment = 0, offset = 0;
      if (std::sscanf(buffer.c_str(), "buffer %x:%x", &segment, &offset) == 2) {
        out = WithHostBufferAddresses(out, segment, offset);
      }
      std::string expected = Crlf(row.out);
      if (out != expected) faults.push_back("output differs: " + Diff(expected, out));
      std::string level = ReadFile(c / Numbered('L', file.index));
      int errorlevel = std::atoi(level.c_str());
      if (errorlevel != row.exitCode) {
        faults.push_back("exit code " + std::to_string(errorlevel) + ", expected " +
                         std::to_string(row.exitCode));
      }
      if (keysLeft != row.keysLeft) {
        faults.push_back("keystrokes left \"" + keysLeft + "\", expected \"" + row.keysLeft + "\"");
      }
    }
    std::printf("%s %s\n", faults.empty() ? "PASS" : "FAIL", row.name.c_str());
    for (const std::string& fault : faults) std::printf("    %s\n", fault.c_str());
    failed += faults.empty() ? 0 : 1;
  }
  std::printf("%d of %zu rows failed\n", failed, files.size());
  return failed;
}

std::vector<const E2eCase*> RowsOf(const std::string& prefix) {
  std::vector<const E2eCase*> rows;
  for (const E2eCase& row : EndToEndCases()) {
    if (row.name.rfind(prefix, 0) == 0) rows.push_back(&row);
  }
  if (rows.empty()) {
    std::fprintf(stderr, "dos_e2e_runner: no row's name begins with %s\n", prefix.c_str());
  }
  return rows;
}

// The rows of `prefix` as the session in `work` numbered them.
bool SessionFiles(const fs::path& work, const std::string& prefix, std::vector<RowFiles>& files) {
  std::vector<const E2eCase*> rows = RowsOf(prefix);
  if (rows.empty()) return false;
  std::map<std::string, RowFiles> listed;
  std::istringstream list(ReadFile(work / "rows.txt"));
  std::string line, packFault;
  while (std::getline(list, line) && std::getline(list, packFault)) {
    std::size_t blank = line.find(' ');
    if (blank == std::string::npos) continue;
    listed[line.substr(blank + 1)] = {nullptr, std::stoul(line.substr(0, blank)), packFault};
  }
  for (const E2eCase* row : rows) {
    auto found = listed.find(row->name);
    if (found == listed.end()) {
      std::printf("FAIL %s\n    the session in %s did not run it\n", row->name.c_str(),
                  work.string().c_str());
      return false;
    }
    found->second.row = row;
    files.push_back(found->second);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "--check" && argc == 4) {
    std::vector<RowFiles> files;
    if (!SessionFiles(argv[2], argv[3], files)) return 1;
    return CheckRows(files, argv[2]) == 0 ? 0 : 1;
  }
  if (mode == "--session" && argc >= 7) {
    Paths paths{argv[3], argv[4], argv[5]};
    std::vector<const E2eCase*> rows;
    for (int at = 6; at < argc; ++at) {
      std::vector<const E2eCase*> some = RowsOf(argv[at]);
      if (some.empty()) return 2;
      rows.insert(rows.end(), some.begin(), some.end());
    }
    std::vector<RowFiles> files;
    if (RunSession(paths, rows, argv[2], files) == 0) return 0;
    for (const RowFiles& file : files) {
      if (file.packFault.empty() &&
          !fs::exists(fs::path(argv[2]) / "c" / Numbered('S', file.index))) {
        std::printf("the session stopped in %s\n", file.row->name.c_str());
        break;
      }
    }
    return 1;
  }
  if (argc != 5 || mode.rfind("--", 0) == 0) {
    std::fprintf(stderr,
                 "usage: dos_e2e_runner DOSBOX PROGRAM_DIR FIXTURE_DIR NAME_PREFIX\n"
                 "       dos_e2e_runner --session RESULTS DOSBOX PROGRAM_DIR FIXTURE_DIR "
                 "NAME_PREFIX...\n"
                 "       dos_e2e_runner --check RESULTS NAME_PREFIX\n");
    return 2;
  }
  Paths paths{argv[1], argv[2], argv[3]};
  std::vector<const E2eCase*> rows = RowsOf(argv[4]);
  if (rows.empty()) return 2;
  dos_runner::WorkFolder folder("dos-e2e");
  std::vector<RowFiles> files;
  int status = RunSession(paths, rows, folder.Path(), files);
  int failed = CheckRows(files, folder.Path());
  folder.Close(failed == 0 && status == 0);
  return failed == 0 && status == 0 ? 0 : 1;
}
