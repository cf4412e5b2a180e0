// ORVA end to end on the simulated PC, from the trace: the calls made to the
// adapter and the mode it is left in. The transcripts are rows of the
// end-to-end table (cases/orva_cases.cpp).
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "e2e/cases/e2e_case.h"  // TestMachine
#include "e2e/run_program.h"

namespace {

// What ORVA puts into the registers: only AX, and BX before each 6F05h.
std::string Call(unsigned ax, unsigned bx) {
  char line[96];
  std::snprintf(line, sizeof line,
                "INT 10 AX=%04X BX=%04X CX=0000 DX=0000 BP=0000 SI=0000 DI=0000 DS=0000 "
                "ES=0000 FL=0000",
                ax, bx);
  return line;
}

// The input side of each traced call.
std::vector<std::string> CallsMade(const std::string& err) {
  std::vector<std::string> calls;
  for (const std::string& line : TraceLines(err)) calls.push_back(line.substr(0, line.find(" ->")));
  return calls;
}

struct CallsCase {
  const char* name;
  std::string machine;
  std::vector<std::string> args;
  std::vector<std::string> calls;
  std::string modeAtExit;  // "" for a machine without the adapter
  int exitCode = 0;
};

void PrintTo(const CallsCase& run, std::ostream* os) {
  *os << run.name;
}

class OrvaCalls : public testing::TestWithParam<CallsCase> {};

TEST_P(OrvaCalls, LeaveTheAdapterInItsSavedMode) {
  const CallsCase& run = GetParam();
  ProgramResult result = Launch({"orva", run.args, run.machine, "", true});
  EXPECT_EQ(run.calls, CallsMade(result.err));
  if (run.modeAtExit.empty()) {
    EXPECT_EQ(result.err.find("pcsim: video7 mode at exit"), std::string::npos) << result.err;
  } else {
    EXPECT_NE(result.err.find("pcsim: video7 mode at exit: " + run.modeAtExit + "\n"),
              std::string::npos)
        << result.err;
  }
  EXPECT_EQ(result.exitCode, run.exitCode);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, OrvaCalls,
    testing::Values(
        // The check goes in with every other field 0, so the answer is
        // judged by BX alone.
        CallsCase{"NoMode", "video7", {}, {Call(0x6F00, 0), Call(0x6F07, 0)}, "03"},
        // BX keeps the requested mode until the switch back.
        CallsCase{"Supported",
                  "video7",
                  {"66h"},
                  {Call(0x6F00, 0), Call(0x6F07, 0), Call(0x6F04, 0), Call(0x6F05, 0x66),
                   Call(0x6F04, 0x66), Call(0x6F05, 0x03)},
                  "03"},
        CallsCase{"SupportedFromMode60",
                  TestMachine("orva-saved-mode-60.json"),
                  {"66h"},
                  {Call(0x6F00, 0), Call(0x6F07, 0), Call(0x6F04, 0), Call(0x6F05, 0x66),
                   Call(0x6F04, 0x66), Call(0x6F05, 0x60)},
                  "60"},
        CallsCase{"Unsupported",
                  TestMachine("orva-saved-mode-60.json"),
                  {"65h"},
                  {Call(0x6F00, 0), Call(0x6F07, 0), Call(0x6F04, 0), Call(0x6F05, 0x65),
                   Call(0x6F04, 0x65), Call(0x6F05, 0x60)},
                  "60"},
        CallsCase{"NegativeMode",
                  "video7",
                  {"8066"},
                  {Call(0x6F00, 0), Call(0x6F07, 0), Call(0x6F04, 0), Call(0x6F05, 0x8066),
                   Call(0x6F04, 0x8066), Call(0x6F05, 0x03)},
                  "03"},
        // No number, no switch.
        CallsCase{"NoHexDigit",
                  TestMachine("orva-saved-mode-60.json"),
                  {"HH"},
                  {Call(0x6F00, 0), Call(0x6F07, 0), Call(0x6F04, 0)},
                  "60"},
        // The overflow stop comes after the mode is saved and before any switch.
        CallsCase{"AboveFFFFh",
                  TestMachine("orva-saved-mode-60.json"),
                  {"10066h"},
                  {Call(0x6F00, 0), Call(0x6F07, 0), Call(0x6F04, 0)},
                  "60",
                  6},
        CallsCase{"NoVideo7", "vga", {"66h"}, {Call(0x6F00, 0)}, ""}),
    [](const testing::TestParamInfo<CallsCase>& info) { return info.param.name; });

}  // namespace
