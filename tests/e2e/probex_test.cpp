// PROBEX end to end: the real program on machine profiles, its whole output
// compared with transcripts worked out from the profiles by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/run_program.h"

namespace {

// The part of a trace line that shows the registers going in.
std::string CallInput(const std::string& traceLine) {
  return traceLine.substr(0, traceLine.find(" ->"));
}

std::vector<std::string> VideoCalls(const std::string& err) {
  std::vector<std::string> calls;
  for (const std::string& line : TraceLines(err)) {
    if (line.rfind("INT 10 ", 0) == 0) calls.push_back(CallInput(line));
  }
  return calls;
}

TEST(Probex, VbeCallsShareTheReplyBufferAndTheInputRecord) {
  ProgramResult result = Launch(ProgramRun{"probex", {"101h"}, "default", "", true});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ((std::vector<std::string>{
                "INT 10 AX=4F00 BX=0000 CX=0000 DX=0000 BP=0000 SI=0000 DI=4000 DS=0000 "
                "ES=1000 FL=0000",
                "INT 10 AX=4F01 BX=0000 CX=0101 DX=0000 BP=0000 SI=0000 DI=4000 DS=0000 "
                "ES=1000 FL=0000",
            }),
            VideoCalls(result.err));
}

TEST(Probex, ModesNotListedAreNeverAskedAbout) {
  for (const char* mode : {"XYZ", "123456789", "0X101", "8101", "10101"}) {
    SCOPED_TRACE(mode);
    ProgramResult result = Launch(ProgramRun{"probex", {mode}, "default", "", true});
    EXPECT_EQ(result.exitCode, 0);
    std::vector<std::string> calls = VideoCalls(result.err);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].substr(0, 14), "INT 10 AX=4F00");
  }
}

}  // namespace
