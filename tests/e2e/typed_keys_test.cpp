// The table of typed keys (e2e/cases/typed_key_cases.h) at a pseudo-terminal:
// SCRHUNT's output into a file, the keys typed one at a time at the
// terminal, each once the program has read the one before.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "e2e/cases/e2e_case.h"
#include "e2e/cases/typed_key_cases.h"
#include "e2e/run_program.h"
#include "e2e/terminal_run.h"

namespace {

// The terminal runs name their machines themselves.
[[maybe_unused]] const bool TypedKeysNotOnCapturesMark = NotOnCaptures("Table/TypedKeys.*");

// Longer than the terminal keyboard's wait that tells Esc alone from the
// start of a key's escape sequence (or an Alt key).
constexpr int AfterEscapeMilliseconds = 150;

class TypedKeys : public testing::TestWithParam<TypedKeysCase> {};

std::string FileText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// The exit code as a shell reports it: 128 and the signal's number for a
// program a signal ended.
int ShellExitCode(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

TEST_P(TypedKeys, GiveTheTranscript) {
  const TypedKeysCase& row = GetParam();
  // Of this process alone: other builds may run the same tests at once.
  std::string output =
      testing::TempDir() + "typed_keys_" + row.name + "_" + std::to_string(getpid()) + ".txt";
  TerminalSetting setting;
  setting.program = "scrhunt";
  setting.args = row.args;
  setting.machine = row.machine;
  setting.environment = {{"LC_ALL", "C.UTF-8"}, {"TERM", "xterm"}, {"NO_COLOR", "1"}};
  setting.outputFile = output;
  TerminalRun run(setting);
  ASSERT_TRUE(run.Started());
  // Keys typed before the program reads them one by one would be the
  // terminal's to edit.
  ASSERT_TRUE(run.AwaitReplyKeys());
  for (const TypedKey& key : row.keys) {
    if (key.terminal.empty()) {
      run.Signal(SIGINT);
      continue;
    }
    std::size_t before = run.Shown().size();
    run.Type(key.terminal);
    // Ctrl-C at the terminal discards what the program has not read yet:
    // a digit is read once it is shown, any other key once none waits.
    if (key.terminal.size() == 1 && key.terminal[0] >= '0' && key.terminal[0] <= '9') {
      ASSERT_TRUE(run.AwaitOutput(key.terminal, before)) << run.Shown();
    }
    ASSERT_TRUE(run.AwaitKeysTaken()) << run.Shown();
    if (key.terminal == "\x1b") usleep(AfterEscapeMilliseconds * 1000);
  }
  int status = run.AwaitEnd();
  ASSERT_NE(status, -1) << "the program did not end:\n" << run.Shown();
  EXPECT_EQ(ShellExitCode(status), row.exitCode);
  EXPECT_EQ(Crlf(row.out), FileText(output)) << run.Shown();
  EXPECT_TRUE(run.SettingsAsBefore());
  std::remove(output.c_str());
}

// The rows a terminal can type.
std::vector<TypedKeysCase> TerminalRows() {
  std::vector<TypedKeysCase> rows;
  for (const TypedKeysCase& row : TypedKeysCases()) {
    if (row.terminal) rows.push_back(row);
  }
  return rows;
}

INSTANTIATE_TEST_SUITE_P(Table, TypedKeys, testing::ValuesIn(TerminalRows()),
                         [](const testing::TestParamInfo<TypedKeysCase>& info) {
                           return info.param.name;
                         });

}  // namespace

void PrintTo(const TypedKeysCase& row, std::ostream* os) {
  *os << row.name;
}
