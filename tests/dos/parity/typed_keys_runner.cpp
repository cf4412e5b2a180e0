// Runs the table of typed keys (tests/e2e/cases/typed_key_cases.h) on
// SCRHUNT.COM under DOSBox, every row in one DOSBox boot:
//
//   typed_keys_runner DOSBOX PROGRAM_DIR FIXTURE_DIR
//
// For each row the batch file loads the row's machine profile into the
// resident fixture (PROFBIOS.COM), hands the row's keys to the resident
// typist (TYPIST.COM, tests/dos/typist/), runs SCRHUNT with its output
// into a file and the keyboard as its input, collects the errorlevel, and
// asks the typist how many keys are left and where INT 1Bh points. Each
// row's output and exit code must be exactly the row's, every key must have
// been read and INT 1Bh must point where it did before. One line
// per row; exit code 0 when all pass.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/cases/e2e_case.h"
#include "e2e/cases/typed_key_cases.h"
#include "platform/host/profile/machine_catalogue.h"
#include "tests/dos/fixture/pack_profile.h"
#include "tests/dos/runner/processes.h"
#include "tests/support/run_transcripts.h"

namespace fs = std::filesystem;

namespace {

using run_transcripts::ReadFile;
using run_transcripts::WriteFile;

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

std::string TypistWords(const std::vector<TypedKey>& keys) {
  std::string words;
  for (const TypedKey& key : keys) {
    char word[8];
    std::snprintf(word, sizeof word, " %04X", key.keystroke);
    words += word;
  }
  return words;
}

// Runs every row in one DOSBox boot in `work`, its drive C: in work/c.
// Whether DOSBox finished.
bool RunSession(const std::string& dosbox, const std::string& programs, const std::string& fixtures,
                const fs::path& work) {
  fs::path c = work / "c";
  fs::create_directories(c);
  for (const char* helper : {"PROFBIOS.COM", "TYPIST.COM"}) {
    fs::copy_file(fs::path(fixtures) / helper, c / helper);
  }
  fs::copy_file(fs::path(programs) / "SCRHUNT.COM", c / "SCRHUNT.COM");
  // Where INT 1Bh points before any program has run.
  std::string batch = "@ECHO OFF\r\nTYPIST\r\nTYPIST > " + Numbered('T', 0) + "\r\n";
  std::vector<std::string> packed;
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
  batch += "exit\r\n";
  WriteFile(c / "RUN.BAT", batch);
  WriteFile(work / "dosbox.conf",
            "[sdl]\noutput=surface\n[dosbox]\nmachine=svga_s3\n[cpu]\ncycles=max\n"
            "[mixer]\nnosound=true\n[dos]\nems=false\numb=false\n[autoexec]\nmount c \"" +
                c.string() + "\"\nc:\nRUN.BAT\n");
  // DOSBox keeps its own settings under HOME.
  constexpr int Limit = 60;
  int status = dos_runner::RunProcess(
      {{dosbox, "-conf", (work / "dosbox.conf").string(), "-noconsole"},
       {"HOME=" + work.string(), "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"},
       "/dev/null",
       work / "dosbox.log",
       work / "dosbox.log",
       Limit});
  if (status == 0) return true;
  std::printf("DOSBox did not finish within %d seconds (or failed):\n%s", Limit,
              ReadFile(work / "dosbox.log").c_str());
  return false;
}

// The number of rows that failed.
int CheckRows(const fs::path& work) {
  fs::path c = work / "c";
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
      std::string expected = Crlf(row.out);
      std::string out = ReadFile(c / Numbered('O', index));
      if (out != expected) {
        faults.push_back("output differs: " +
                         run_transcripts::Diff(expected, out, "expected", "got"));
      }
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

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: typed_keys_runner DOSBOX PROGRAM_DIR FIXTURE_DIR\n");
    return 2;
  }
  dos_runner::WorkFolder folder("typed-keys");
  bool finished = false;
  try {
    finished = RunSession(argv[1], argv[2], argv[3], folder.Path());
  } catch (const std::exception& fault) {
    std::printf("the session could not be set up: %s\n", fault.what());
  }
  bool passed = CheckRows(folder.Path()) == 0 && finished;
  folder.Close(passed);
  return passed ? 0 : 1;
}
