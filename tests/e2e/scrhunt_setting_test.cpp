// SCRHUNT end to end on the simulated PC, from the trace: how a command too
// long for the keyboard buffer is taken back. The transcripts of the offer
// and the type-in are rows of the end-to-end table
// (cases/scrhunt_setting_cases.cpp).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/run_program.h"

namespace {

// The refused command is taken back with the same DOS flush that came before
// the typing: the last calls of the run are the flush, the stores up to the
// refused one, and the flush again.
TEST(ScrhuntSetting, RefusedCommandIsTakenBackByASecondFlush) {
  ProgramResult result = Launch({"scrhunt", {"13.5"}, "univbe", "0\n yy", true});
  ASSERT_EQ(result.exitCode, 0);
  std::vector<std::string> calls = TraceLines(result.err);
  ASSERT_GE(calls.size(), 18u);
  std::vector<std::string> last(calls.end() - 18, calls.end());
  const char* const words[] = {"1F53", "1245", "1454", "3920", "324D", "184F", "2044", "1245",
                               "0231", "0433", "342E", "0635", "0D3D", "0231", "0B30", "0332"};
  for (const std::string& flush : {last.front(), last.back()}) {
    EXPECT_EQ(flush.rfind("INT 21 AX=0C06 ", 0), 0u) << flush;
    EXPECT_NE(flush.find(" DX=00FF BP="), std::string::npos) << flush;
  }
  for (int i = 0; i < 16; ++i) {
    const std::string& store = last[i + 1];
    EXPECT_EQ(store.rfind("INT 16 AX=0500 ", 0), 0u) << store;
    EXPECT_NE(store.find(std::string(" CX=") + words[i] + " "), std::string::npos) << store;
    // AL = 1 on the way back: the 16th keystroke found the buffer full.
    const char* answer = i < 15 ? "-> AX=0500 " : "-> AX=0501 ";
    EXPECT_NE(store.find(answer), std::string::npos) << store;
  }
  EXPECT_EQ(result.err.find("left in the keyboard buffer"), std::string::npos);
}

}  // namespace
