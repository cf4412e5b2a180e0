// SCRHUNT end to end, from the mode confirmed by eye to the SET command in
// the keyboard buffer: the whole transcript of each run, and what the
// command interpreter would find waiting once the program has ended.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "e2e/run_program.h"
#include "e2e/scrhunt_texts.h"

namespace {

const char* const HardwareQuestion = "HARDWARE (1) OR BIOS (0)? 0\n";

const char* const Bell = "\a";
const char* const ClearScreen = "\f";

const char* const Found105 =
    "\n"
    "Found bios mode 105h.\n";

const char* const Found102 =
    "\n"
    "Found bios mode 102h.\n";

const char* const Well105 =
    "\n"
    "  Well, I couldn't find a VESA mode with 16 colors, but I found bios\n"
    "mode 105h.  It has 256 colors.\n";

const char* const TooLong =
    "The command is too long for the keyboard buffer; please type it yourself.\n";

const char* const SetMode18Typed =
    "pcsim: left in the keyboard buffer: SET MODE18=105<Enter> "
    "[1F53 1245 1454 3920 324D 184F 2044 1245 0231 0938 0D3D 0231 0B30 0635 1C0D]\n";

const char* const SetMode17Typed =
    "pcsim: left in the keyboard buffer: SET MODE17=105<Enter> "
    "[1F53 1245 1454 3920 324D 184F 2044 1245 0231 0837 0D3D 0231 0B30 0635 1C0D]\n";

struct SettingCase {
  const char* name;
  std::string machine;
  std::string mode;
  std::string keys;
  std::string out;  // standard output exactly
  std::string err;  // standard error exactly: the keystrokes left, if any
  friend void PrintTo(const SettingCase& run, std::ostream* os) { *os << run.name; }
};

// Mode 18 on UNIVBE: hardware question answered 0, a key to start, Y at the
// beep of 105h, then `answer` to the offer.
SettingCase Mode18Answered(const char* name, const std::string& answer, bool typed) {
  return {name,
          "univbe",
          "18",
          "0\n y" + answer,
          Crlf(std::string(HardwareQuestion) + ConfirmationText) + Bell + ClearScreen +
              Crlf(std::string(Found105) + EnvironmentOffer("SET MODE18=105")),
          typed ? SetMode18Typed : ""};
}

class ScrhuntSetting : public testing::TestWithParam<SettingCase> {};

TEST_P(ScrhuntSetting, PrintsAndTypesExactly) {
  const SettingCase& run = GetParam();
  ProgramResult result = Launch({"scrhunt", {run.mode}, run.machine, run.keys, false});
  EXPECT_EQ(run.out, result.out);
  EXPECT_EQ(run.err, result.err);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_FALSE(result.timedOut);
}

INSTANTIATE_TEST_SUITE_P(
    Scrhunt, ScrhuntSetting,
    testing::Values(
        Mode18Answered("Mode18AnswerY", "y", true), Mode18Answered("Mode18AnswerUpperY", "Y", true),
        Mode18Answered("Mode18AnswerEnter", "\r", true),
        Mode18Answered("Mode18AnswerEscape", "\x1b", true),
        Mode18Answered("Mode18AnswerN", "n", false),
        Mode18Answered("Mode18AnswerUpperN", "N", false),
        // The first key waiting after the verdict answers; those behind it
        // are never read.
        Mode18Answered("Mode18FirstWaitingKeyAnswers", "ynnn", true),
        Mode18Answered("Mode18FirstWaitingKeyDeclines", "nyyy", false),
        // 16 colours wanted: 104h is shown and rejected in the first pass,
        // 105h accepted in the 256-colour pass.
        SettingCase{"Mode17ThroughThe256ColourPass", "univbe", "17", " nyy",
                    Crlf(ConfirmationText) + Bell + Bell + ClearScreen +
                        Crlf(std::string(Well105) + EnvironmentOffer("SET MODE17=105")),
                    SetMode17Typed},
        // SET MODE13.5=102 and Enter are 17 keystrokes for a 15-slot buffer.
        SettingCase{
            "FractionalModeTooLongForTheBuffer", "univbe", "13.5", "0\n yy",
            Crlf(std::string(HardwareQuestion) + ConfirmationText) + Bell + ClearScreen +
                Crlf(std::string(Found102) + EnvironmentOffer("SET MODE13.5=102") + TooLong),
            ""},
        // The command fits a 14-slot buffer, its Enter does not.
        SettingCase{"EnterDoesNotFitTheBuffer", TestMachine("scrhunt-setting-14-slots.json"), "18",
                    "0\n yy",
                    Crlf(std::string(HardwareQuestion) + ConfirmationText) + Bell + ClearScreen +
                        Crlf(std::string(Found105) + EnvironmentOffer("SET MODE18=105") + TooLong),
                    ""}),
    [](const testing::TestParamInfo<SettingCase>& info) { return std::string(info.param.name); });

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
