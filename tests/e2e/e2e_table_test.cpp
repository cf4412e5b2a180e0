// The end-to-end table (cases/e2e_case.h) on the simulated PC: each row's
// program on its profile, with its keys, printing exactly its transcript
// and leaving exactly its keystrokes in the keyboard buffer.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "e2e/cases/e2e_case.h"
#include "e2e/run_program.h"

void PrintTo(const E2eCase& row, std::ostream* os) {
  *os << row.name;
}

namespace {

class EndToEnd : public testing::TestWithParam<E2eCase> {};

TEST_P(EndToEnd, PrintsExactly) {
  const E2eCase& row = GetParam();
  // A capture knows the Video7 mode in force only: VIDCAP switches no mode,
  // so an ORVA run that switches to another cannot be replayed on it.
  if (OnCaptures() && row.program == "orva" && !row.args.empty()) {
    GTEST_SKIP() << "a capture knows only the mode in force";
  }
  ProgramResult result = Launch({row.program, row.args, row.machine, row.keys, false});
  EXPECT_FALSE(result.timedOut);
  EXPECT_EQ(result.out, Crlf(row.out));
  EXPECT_EQ(result.exitCode, row.exitCode);
  // Standard error holds only the simulated PC's report of the keystrokes left.
  EXPECT_EQ(result.err, row.keysLeft.empty()
                            ? ""
                            : "pcsim: left in the keyboard buffer: " + row.keysLeft + "\n");
}

INSTANTIATE_TEST_SUITE_P(Table, EndToEnd, testing::ValuesIn(EndToEndCases()),
                         [](const testing::TestParamInfo<E2eCase>& info) {
                           return info.param.name;
                         });
// GoogleTest itself refuses a name given twice or one that is not an identifier.

}  // namespace
