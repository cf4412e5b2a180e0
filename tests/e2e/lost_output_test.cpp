// Output that cannot be written whole (a full disk, a closed output, a
// broken pipe, a file-size limit) ends every program with exit code 5 and
// one line on standard error naming what failed; what was written before
// the fault stays as it was.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "e2e/run_program.h"
#include "e2e/terminal_run.h"

namespace {

// Output that cannot be written is the console's, whatever the machine.
[[maybe_unused]] const bool LostOutputNotOnCapturesMark = NotOnCaptures("*LostOutput*");

struct WritingProgram {
  const char* name;
  const char* program;
  std::vector<std::string> args;
};

struct FailingOutput {
  const char* name;
  OutputTo to;
  const char* path;  // for a file ("" for a file of the test's own)
  unsigned long fileSizeLimit;
  const char* error;  // what the failed write says
};

// SCRHUNT 15 asks nothing; VIDCAP writes more than the pipe and the
// console's buffer hold, so it meets the fault in the middle of its run.
const WritingProgram WritingPrograms[] = {
    {"Probex", "probex", {}},
    {"Scrhunt", "scrhunt", {"15"}},
    {"Orva", "orva", {}},
    {"Vidcap", "vidcap", {}},
};

const FailingOutput FailingOutputs[] = {
    {"FullDisk", OutputTo::File, "/dev/full", 0, "No space left on device"},
    {"Closed", OutputTo::Closed, "", 0, "Bad file descriptor"},
    {"BrokenPipe", OutputTo::BrokenPipe, "", 0, "Broken pipe"},
    // Less than any program writes: the first write is cut short, the
    // next one refused.
    {"FileSizeLimit", OutputTo::File, "", 16, "File too large"},
};

void PrintTo(const WritingProgram& program, std::ostream* os) {
  *os << program.name;
}
void PrintTo(const FailingOutput& output, std::ostream* os) {
  *os << output.name;
}

std::string FaultLine(const char* error) {
  return std::string("pcsim: cannot write standard output: ") + error + "\n";
}

ProgramRun WithOutput(ProgramRun run, const FailingOutput& destination, const std::string& file) {
  run.outputTo = destination.to;
  run.outputPath = *destination.path != '\0' ? destination.path : file;
  run.fileSizeLimit = destination.fileSizeLimit;
  return run;
}

class LostOutput : public testing::TestWithParam<std::tuple<WritingProgram, FailingOutput>> {};

TEST_P(LostOutput, EndsTheRunWithExitCode5) {
  const auto& [program, destination] = GetParam();
  const ProgramRun run{program.program, program.args, "default", "", false};
  ProgramResult whole = Launch(run);
  ASSERT_EQ(whole.exitCode, 0) << whole.err;
  ASSERT_GT(whole.out.size(), 16u);

  const TempFile file(std::string("lost-") + program.name + ".txt", "");
  ProgramResult lost = Launch(WithOutput(run, destination, file.Path()));
  EXPECT_FALSE(lost.timedOut);
  EXPECT_EQ(lost.exitCode, 5);
  EXPECT_EQ(lost.err, FaultLine(destination.error));
  if (destination.fileSizeLimit != 0) {
    EXPECT_EQ(FileText(file.Path()), whole.out.substr(0, destination.fileSizeLimit));
  }
}

INSTANTIATE_TEST_SUITE_P(Table, LostOutput,
                         testing::Combine(testing::ValuesIn(WritingPrograms),
                                          testing::ValuesIn(FailingOutputs)),
                         [](const testing::TestParamInfo<LostOutput::ParamType>& info) {
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  std::get<1>(info.param).name;
                         });

// Help and the version, written before any machine starts, are checked the
// same way.
TEST(LostOutputOfHelp, EndsWithExitCode5) {
  for (const WritingProgram& program : WritingPrograms) {
    for (const char* word : {"--help", "--version"}) {
      SCOPED_TRACE(std::string(program.program) + " " + word);
      ProgramRun run{program.program, {word}, "", "", false};
      run.outputTo = OutputTo::File;
      run.outputPath = "/dev/full";
      ProgramResult result = RunAsGiven(run);
      EXPECT_EQ(result.exitCode, 5);
      EXPECT_EQ(result.err, FaultLine("No space left on device"));
    }
  }
}

// Keys from a terminal, the output to a full disk: the question fails to
// reach the output, so the run ends there, without waiting for a reply
// that could never be written; the terminal shows the question and the
// fault.
TEST(LostOutputAtATerminal, EndsBeforeTheReplyIsWaitedFor) {
  TerminalSetting setting;
  setting.program = "scrhunt";
  setting.machine = "default";
  setting.outputFile = "/dev/full";
  TerminalRun run(setting);
  ASSERT_TRUE(run.Started());
  int status = run.AwaitEnd();
  ASSERT_NE(status, -1) << "the program waited: " << run.Shown();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 5) << status;
  // The terminal adds a CR to each LF.
  EXPECT_EQ(run.Shown(),
            "MODE INTEGER?\r\npcsim: cannot write standard output: No space left on device\r\n");
  EXPECT_TRUE(run.SettingsAsBefore());
}

}  // namespace
