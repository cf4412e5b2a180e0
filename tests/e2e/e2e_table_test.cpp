// The end-to-end table (cases/e2e_case.h) on the simulated PC: each row's
// program on its profile, with its keys, printing exactly its transcript
// and leaving exactly its keystrokes in the keyboard buffer.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "e2e/cases/e2e_case.h"
#include "e2e/run_program.h"

void PrintTo(const E2eCase& row, std::ostream* os) {
  *os << row.name;
}

namespace {

// A capture knows the Video7 mode in force only (VIDCAP switches no mode),
// so a run that really switches the adapter to another mode on its machine
// cannot be replayed on a capture: there the mode read back after 6F05h is
// the saved one.
bool SwitchesToAnotherMode(const std::string& machine, const std::vector<std::string>& args) {
  ProgramResult traced = RunAsGiven({"orva", args, machine, "", true});
  std::set<std::string> modesInForce;
  for (const std::string& line : TraceLines(traced.err)) {
    std::size_t answer = line.find("-> AX=");
    if (line.rfind("INT 10 AX=6F04", 0) == 0 && answer != std::string::npos) {
      modesInForce.insert(line.substr(answer + 8, 2));
    }
  }
  return modesInForce.size() > 1;
}

class EndToEnd : public testing::TestWithParam<E2eCase> {};

TEST_P(EndToEnd, PrintsExactly) {
  const E2eCase& row = GetParam();
  if (OnCaptures() && row.program == "orva") {
    ASSERT_FALSE(SwitchesToAnotherMode(row.machine, row.args))
        << "a capture knows only the Video7 mode in force: mark " << row.name
        << " as not on captures (SwitchesMode in tests/e2e/cases/orva_cases.cpp)";
  }
  ProgramResult result = Launch({row.program, row.args, row.machine, row.keys, false});
  EXPECT_FALSE(result.timedOut);
  EXPECT_EQ(Crlf(row.out), result.out);
  EXPECT_EQ(row.exitCode, result.exitCode);
  // Standard error holds only the simulated PC's report of the keystrokes
  // left: what the command interpreter would read, without the words; and
  // after input that ended, the line that says so (waiting for a reply or
  // a key: the row's transcript shows which).
  const std::string typed = row.keysLeft.substr(0, row.keysLeft.find(" ["));
  std::string err =
      row.keysLeft.empty() ? "" : "pcsim: left in the keyboard buffer: " + typed + "\n";
  if (row.exitCode == 3) {
    const std::string ended = "pcsim: input ended while the program was waiting for a ";
    EXPECT_TRUE(result.err == err + ended + "line\n" || result.err == err + ended + "key\n")
        << result.err;
  } else {
    EXPECT_EQ(err, result.err);
  }
}

// The rows on Linux; in the run on captures those that apply there.
std::vector<E2eCase> LinuxRows() {
  std::vector<E2eCase> rows;
  for (const E2eCase& row : EndToEndCases()) {
    if (row.RunsOn(back_end::Linux) && (!OnCaptures() || row.RunsOn(back_end::Captures))) {
      rows.push_back(row);
    }
  }
  return rows;
}

INSTANTIATE_TEST_SUITE_P(Table, EndToEnd, testing::ValuesIn(LinuxRows()),
                         [](const testing::TestParamInfo<E2eCase>& info) {
                           return info.param.name;
                         });
// GoogleTest itself refuses a name given twice or one that is not an identifier.

}  // namespace
