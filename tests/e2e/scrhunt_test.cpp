// SCRHUNT end to end: the whole transcript of each run (intake, search,
// report, graphical confirmation), and from the trace the modes the BIOS was
// asked about, the modes set and the display the program leaves behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "e2e/cases/e2e_case.h"  // TestMachine
#include "e2e/run_program.h"
#include "e2e/scrhunt_texts.h"

namespace {

// ---- What the trace shows -------------------------------------------------

std::string Field(const std::string& line, const std::string& name) {
  size_t at = line.find(" " + name + "=");
  return at == std::string::npos ? "" : line.substr(at + name.size() + 2, 4);
}

bool IsCall(const std::string& line, const std::string& function) {
  return line.rfind("INT 10 AX=" + function, 0) == 0;
}

// The CX of each 4F01h call: the modes asked about, in order.
std::vector<std::string> ModesAskedAbout(const std::vector<std::string>& trace) {
  std::vector<std::string> modes;
  for (const std::string& line : trace) {
    if (IsCall(line, "4F01")) modes.push_back(Field(line, "CX"));
  }
  return modes;
}

// The BX of each 4F02h call: the modes set, in order.
std::vector<std::string> ModesSet(const std::vector<std::string>& trace) {
  std::vector<std::string> modes;
  for (const std::string& line : trace) {
    if (IsCall(line, "4F02")) modes.push_back(Field(line, "BX"));
  }
  return modes;
}

size_t PixelWrites(const std::vector<std::string>& trace) {
  size_t count = 0;
  for (const std::string& line : trace) count += IsCall(line, "0C0F") ? 1 : 0;
  return count;
}

bool EndsInTextMode(const std::string& err) {
  return err.find("pcsim: display at exit: text 80x25") != std::string::npos;
}

TEST(ScrhuntTrace, FirstMatchEndsTheWalk) {
  ProgramResult result = ::Run({"scrhunt", {"18"}, "default", "0\n", true});
  std::vector<std::string> trace = TraceLines(result.err);
  ASSERT_FALSE(trace.empty());
  // The controller information goes into the program's own buffer, "VBE2" first.
  EXPECT_TRUE(IsCall(trace[0], "4F00"));
  EXPECT_EQ(Field(trace[0], "ES") + ":" + Field(trace[0], "DI"), "1000:4000");
  EXPECT_EQ(ModesAskedAbout(trace),
            (std::vector<std::string>{"0100", "0101", "0102", "0103", "0104", "0105"}));
  // The mode list lies in the BIOS's memory: the same buffer takes each mode's information.
  for (const std::string& line : trace) {
    if (IsCall(line, "4F01")) {
      EXPECT_EQ(Field(line, "DI"), "4000") << line;
    }
  }
  EXPECT_TRUE(ModesSet(trace).empty());
}

TEST(ScrhuntTrace, ModeListInsideTheBufferIsWalkedToItsEnd) {
  // The univbe machine writes its mode list into the information buffer.
  ProgramResult result = ::Run({"scrhunt", {"22"}, "univbe", "1\n", true});
  std::vector<std::string> trace = TraceLines(result.err);
  std::vector<std::string> asked = ModesAskedAbout(trace);
  ASSERT_EQ(asked.size(), 28u);
  EXPECT_EQ(asked.front(), "0100");
  EXPECT_EQ(asked.back(), "011B");
  for (const std::string& line : trace) {
    if (IsCall(line, "4F01")) {
      EXPECT_EQ(Field(line, "ES") + ":" + Field(line, "DI"), "1000:4200") << line;
    }
  }
  EXPECT_TRUE(ModesSet(trace).empty());
}

TEST(ScrhuntTrace, ModeListInsideTheBufferThroughAnotherSegmentIsKept) {
  // The list's segment lies 401h paragraphs above the buffer's, yet the list
  // is the buffer's words at 12h and 14h: written over by mode information,
  // the walk would go on reading the block of mode 105h as further entries.
  ProgramResult result =
      ::Run({"scrhunt", {"17"}, TestMachine("scrhunt-list-in-buffer.json"), "", true});
  EXPECT_EQ(Crlf(Substituted("105")), result.out);
  std::vector<std::string> trace = TraceLines(result.err);
  EXPECT_EQ(ModesAskedAbout(trace), (std::vector<std::string>{"0105"}));
  auto firstModeCall = std::find_if(trace.begin(), trace.end(),
                                    [](const std::string& line) { return IsCall(line, "4F01"); });
  ASSERT_NE(firstModeCall, trace.end());
  EXPECT_EQ(Field(*firstModeCall, "ES") + ":" + Field(*firstModeCall, "DI"), "1000:4200");
}

TEST(ScrhuntTrace, ModeListBuiltInsideTheControllerBlockIsKept) {
  // The BIOS builds the list at offset 22h of the information buffer: the
  // block of mode 101h written there would end the list before mode 105h.
  ProgramResult result =
      ::Run({"scrhunt", {"17"}, TestMachine("list-in-reserved-area.json"), "", true});
  EXPECT_EQ(Crlf(Substituted("105")), result.out);
  std::vector<std::string> trace = TraceLines(result.err);
  EXPECT_EQ(ModesAskedAbout(trace), (std::vector<std::string>{"0101", "0105"}));
  for (const std::string& line : trace) {
    if (IsCall(line, "4F01")) {
      EXPECT_EQ(Field(line, "ES") + ":" + Field(line, "DI"), "1000:4200") << line;
    }
  }
}

TEST(ScrhuntTrace, EscapeAtTheStartSetsNoMode) {
  ProgramResult result = ::Run({"scrhunt", {"18"}, "univbe", "0\n\x1b", true});
  std::vector<std::string> trace = TraceLines(result.err);
  EXPECT_TRUE(ModesSet(trace).empty());
  EXPECT_EQ(PixelWrites(trace), 0u);
  EXPECT_TRUE(EndsInTextMode(result.err)) << result.err;
}

TEST(ScrhuntTrace, EscapeAtABeepReturnsToText) {
  ProgramResult result = ::Run({"scrhunt", {"18"}, "univbe", "0\nxn\x1b", true});
  std::vector<std::string> trace = TraceLines(result.err);
  EXPECT_EQ(ModesSet(trace), (std::vector<std::string>{"0105", "0116", "0003"}));
  EXPECT_EQ(PixelWrites(trace), 2u * (2 * 1024 + 2 * 768 - 4));
  EXPECT_TRUE(EndsInTextMode(result.err)) << result.err;
}

TEST(ScrhuntTrace, TwoFiftySixWantedAllRejectedMakesOnePass) {
  ProgramResult result = ::Run({"scrhunt", {"18"}, "univbe", "0\nxnnnn", true});
  std::vector<std::string> trace = TraceLines(result.err);
  EXPECT_EQ(ModesSet(trace), (std::vector<std::string>{"0105", "0116", "0117", "0118", "0003"}));
  EXPECT_EQ(PixelWrites(trace), 4u * (2 * 1024 + 2 * 768 - 4));
  EXPECT_TRUE(EndsInTextMode(result.err)) << result.err;
}

TEST(ScrhuntTrace, SixteenWantedShowsThe256ColorModeInTheSecondPass) {
  ProgramResult result =
      ::Run({"scrhunt", {"17"}, TestMachine("scrhunt-univbe-256only.json"), "x\r", true});
  std::vector<std::string> trace = TraceLines(result.err);
  // Text after the empty first pass, 105h in the second, text again.
  EXPECT_EQ(ModesSet(trace), (std::vector<std::string>{"0003", "0105", "0003"}));
  EXPECT_TRUE(EndsInTextMode(result.err)) << result.err;
}

TEST(ScrhuntTrace, AcceptedModeLeavesTheDisplayInText) {
  ProgramResult result = ::Run({"scrhunt", {"18"}, "univbe", "0\nxnyn", true});
  std::vector<std::string> trace = TraceLines(result.err);
  EXPECT_EQ(ModesSet(trace), (std::vector<std::string>{"0105", "0116", "0003"}));
  EXPECT_TRUE(EndsInTextMode(result.err)) << result.err;
  EXPECT_EQ(result.exitCode, 0);
}

}  // namespace
