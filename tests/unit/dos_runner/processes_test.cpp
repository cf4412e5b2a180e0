// The processes and work folders the DOS runner's back ends share.
#include "tests/dos/runner/processes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;
using dos_runner::Process;
using dos_runner::RunProcess;
using dos_runner::WorkFolder;

// A file that cannot be opened reads as an empty string, so missing output shows up as a mismatch.
std::string Text(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(RunnerProcess, GivesItsFilesItsSettingsAloneAndItsExitStatus) {
  WorkFolder folder("runner-process-test");
  // The temporary stream closes at the end of this statement, so the keys are in the file before
  // the process reads it.
  std::ofstream(folder.Path() / "in") << "keys";
  // The caller's settings of the simulated PC never reach a run.
  setenv("PCSIM_MACHINE", "video7", 1);
  // cat copies the input, which has no line end, so the brackets follow "keys" on the same line;
  // the first pair stays empty because PCSIM_MACHINE is not passed on.
  Process process{{"sh", "-c", "cat; echo \"[$PCSIM_MACHINE][$ZT_GIVEN]\"; echo err >&2; exit 7"},
                  {"ZT_GIVEN=given"},
                  folder.Path() / "in",
                  folder.Path() / "out",
                  folder.Path() / "err",
                  20};
  EXPECT_EQ(7, RunProcess(process));
  unsetenv("PCSIM_MACHINE");
  EXPECT_EQ("keys[][given]\n", Text(folder.Path() / "out"));
  EXPECT_EQ("err\n", Text(folder.Path() / "err"));
  folder.Close(true);
  EXPECT_FALSE(fs::exists(folder.Path()));
}

TEST(RunnerProcess, IsKilledAtItsTimeLimit) {
  // Left alone, sleep would exit with 0; -1 cannot be mistaken for an exit status, which is 0 to
  // 255.
  EXPECT_EQ(-1, RunProcess({{"sleep", "30"}, {}, "/dev/null", "/dev/null", "/dev/null", 1}));
}

TEST(RunnerProcess, ThatCannotStartFails) {
  EXPECT_EQ(127, RunProcess({{"/nonexistent/program"}}));
}

TEST(RunnerWorkFolder, StartsEmptyAndStaysAfterAFailure) {
  fs::path path;
  {
    // Goes out of scope without Close and with a file inside; the next folder of that name must
    // still be empty.
    WorkFolder first("runner-folder-test");
    std::ofstream(first.Path() / "left") << "x";
    path = first.Path();
  }
  WorkFolder again("runner-folder-test");
  EXPECT_EQ(path, again.Path());
  EXPECT_TRUE(fs::is_empty(again.Path()));
  testing::internal::CaptureStdout();
  again.Close(false);
  EXPECT_EQ("the run's files are kept in " + path.string() + "\n",
            testing::internal::GetCapturedStdout());
  EXPECT_TRUE(fs::exists(path));
  // Close(false) leaves the folder in place, so the test removes it itself.
  fs::remove_all(path);
}

}  // namespace
