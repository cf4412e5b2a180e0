// The simulated PC's PCSIM_* settings: a value none of them takes, or a
// name it does not read, stops the run with one line before any output,
// every outside text in it escaped and cut; the values each one takes run.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "e2e/run_program.h"

namespace {

// The simulated PC's settings are refused before any machine is read.
[[maybe_unused]] const bool SettingsNotOnCapturesMark = NotOnCaptures("PcsimSettings.*");

using Settings = std::vector<std::pair<std::string, std::string>>;

ProgramResult ProbexWith(const Settings& settings) {
  return RunAsGiven({"probex", {}, "default", "", false, settings});
}

struct RefusedSetting {
  Settings settings;
  std::string line;   // standard error, after "pcsim: "
  bool whole = true;  // else the start of the line
};

TEST(PcsimSettings, AValueNotTakenStopsWithOneEscapedLine) {
  const std::string sixtyXs(60, 'x');
  const RefusedSetting cases[] = {
      {{{"PCSIM_TSR", "\x1b]2;TITLE\a\x1b[31mRED"}},
       "PCSIM_TSR: there is no resident program \\u001b]2;TITLE\\u0007\\u001b[31mRED (the one "
       "there is: univbe)"},
      {{{"PCSIM_TSR", std::string(100000, 'x')}},
       "PCSIM_TSR: there is no resident program " + sixtyXs + "... (the one there is: univbe)"},
      {{{"PCSIM_TRACE", "yes"}},
       "PCSIM_TRACE: \"yes\" is not a value it takes (1: a line on standard error for each "
       "interrupt call; 0 or empty: none)"},
      {{{"PCSIM_TRACE", "\x1b[2J" + std::string(100, '1')}},
       "PCSIM_TRACE: \"\\u001b[2J" + std::string(56, '1') +
           "...\" is not a value it takes (1: a line on standard error for each interrupt call; 0 "
           "or empty: none)"},
      {{{"PCSIM_PICTURE", "bogus"}},
       "PCSIM_PICTURE: \"bogus\" is not a value it takes (braille or cells; empty or unset: "
       "quadrant blocks)"},
      {{{"PCSIM_MACHINE", "nosuch\x1b[31m"}},
       "machine profile nosuch\\u001b[31m: there is no built-in machine of that name (",
       false},
      {{{"PCSIM_TRACES", "1"}},
       "PCSIM_TRACES: the simulated PC has no such setting (it reads PCSIM_MACHINE, "
       "PCSIM_PICTURE, PCSIM_SCREENSHOTS, PCSIM_TRACE and PCSIM_TSR)"},
      {{{"PCSIM_\x1b[31m", "1"}},
       "PCSIM_\\u001b[31m: the simulated PC has no such setting (it reads PCSIM_MACHINE, "
       "PCSIM_PICTURE, PCSIM_SCREENSHOTS, PCSIM_TRACE and PCSIM_TSR)"},
  };
  for (const RefusedSetting& refused : cases) {
    SCOPED_TRACE(refused.line);
    ProgramResult result = ProbexWith(refused.settings);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out, "");
    std::string line = "pcsim: " + refused.line + (refused.whole ? "\n" : "");
    EXPECT_EQ(result.err.substr(0, line.size()), line);
    EXPECT_EQ(result.err.find('\n'), result.err.size() - 1);
  }
}

// Empty is unset for each; PCSIM_TRACE=0 is no trace.
TEST(PcsimSettings, EachValueTakenRuns) {
  const ProgramResult plain = ProbexWith({});
  ASSERT_EQ(plain.exitCode, 0);
  const Settings taken[] = {
      {{"PCSIM_TRACE", "0"}},       {{"PCSIM_TRACE", ""}},   {{"PCSIM_PICTURE", "braille"}},
      {{"PCSIM_PICTURE", "cells"}}, {{"PCSIM_PICTURE", ""}}, {{"PCSIM_TSR", ""}},
      {{"PCSIM_SCREENSHOTS", ""}},  {{"PCSIM_MACHINE", ""}},
  };
  for (const Settings& settings : taken) {
    SCOPED_TRACE(settings[0].first + "=" + settings[0].second);
    ProgramResult result = ProbexWith(settings);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out, plain.out);
  }
  ProgramResult traced = ProbexWith({{"PCSIM_TRACE", "1"}});
  EXPECT_EQ(traced.exitCode, 0);
  EXPECT_FALSE(TraceLines(traced.err).empty());
}

}  // namespace
