// OfferEnvironmentSetting on the simulated PC: the text of the offer with
// its SET command, the answer key, the emptying of the type-ahead and the
// typed command, and the clean refusal of a command the buffer cannot hold.
#include "scrhunt/offer_environment_setting.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/test_machine.h"

namespace {

using Words = std::vector<uint16_t>;

// Each constant is given by its bits, so no decimal conversion comes between the test and the
// value. Here the exponent field is 131 - 127 = 4 and the fraction 1.125, which makes 1.125 x 16 =
// 18.
const Single Mode18 = Single::FromBits(0x41900000);        // 18
const Single Mode17 = Single::FromBits(0x41880000);        // 17
const Single Mode13Point5 = Single::FromBits(0x41580000);  // 13.5
const Single ModeMinus5 = Single::FromBits(0xC0A00000);    // -5
const Single ModeOneHalf = Single::FromBits(0x3F000000);   // 0.5

// The keystrokes of "SET MODE18=105" as the keyboard buffer holds them: scan code in the high
// byte, ASCII code in the low one, so 0x1F53 is S. The 14 characters and the closing Enter
// (0x1C0D) make 15 words, exactly what a 15-slot buffer can take.
const Words SetMode18Is105 = {0x1F53, 0x1245, 0x1454, 0x3920, 0x324D, 0x184F, 0x2044, 0x1245,
                              0x0231, 0x0938, 0x0D3D, 0x0231, 0x0B30, 0x0635, 0x1C0D};

const char* const TooLong =
    "The command is too long for the keyboard buffer; please type it yourself.\r\n";

// Everything the offer prints, up to its question.
std::string Offer(const std::string& command) {
  // The tests compare the whole console output with this text, so a changed blank or line ending
  // fails them. The command stands on a line of its own between two blank ones.
  return "\r\n"
         "  Since you had to help this routine out using its 'graphical confirmation'\r\n"
         "technique, don't forget to use an appropriate MODE## environment setting\r\n"
         "before running a ZARDEX program.  The particular command you need is:\r\n"
         "\r\n" +
         command +
         "\r\n"
         "\r\n"
         "You can put this command in your AUTOEXEC.BAT if you wish.\r\n"
         "\r\n"
         "  In the meantime, would you like me to make this environment setting for\r\n"
         "you ((Y)/N)?\r\n";
}

// The slot count goes into the machine's JSON description, for example {"keyboard_slots": 15}; the
// keys become the console input that answers the question.
void StartMachineWithSlots(int slots, const std::string& keys) {
  pcsim::StartMachine(R"({"keyboard_slots": )" + std::to_string(slots) + "}");
  pcsim::UseStringConsole(keys);
}

// The video mode is passed as a number, 0x105 as 261, and comes back in the expected command as
// the hexadecimal digits 105. FoundMode and OutRegs end with this call, so no test looks at them
// afterwards.
void RunOffer(Single ModeNumber, int32_t mode, RegisterSet& InRegs) {
  Single FoundMode = Single::FromInteger(mode);
  RegisterSet OutRegs;
  OfferEnvironmentSetting(ModeNumber, FoundMode, InRegs, OutRegs);
}

void RunOffer(Single ModeNumber, int32_t mode) {
  RegisterSet InRegs;
  RunOffer(ModeNumber, mode, InRegs);
}

// DOS function 0Ch empties the type-ahead and then runs the function in AL. Function 06h with DL =
// FFh reads a key without waiting, so the call returns even when nothing is typed.
void ExpectEmptyingOfTheTypeAhead(const pcsim::CallRecord& call) {
  EXPECT_EQ(call.vector, 0x21);
  EXPECT_EQ(call.in.ax, 0x0C06);
  EXPECT_EQ(call.in.dx, 0x00FF);
}

// The keys are a std::string because an extended key starts with a zero byte, which would end a
// plain C string.
struct AnswerCase {
  const char* name;
  std::string keys;
  bool typed;
  friend void PrintTo(const AnswerCase& run, std::ostream* os) { *os << run.name; }
};

class AnswerKey : public testing::TestWithParam<AnswerCase> {};

TEST_P(AnswerKey, TypesTheCommandUnlessItIsN) {
  StartMachineWithSlots(15, GetParam().keys);
  RunOffer(Mode18, 0x105);
  EXPECT_EQ(Offer("SET MODE18=105"), pcsim::ConsoleOutput());
  // The whole buffer is compared: a declined offer must leave it empty, an accepted one must leave
  // the command and nothing else. An accepted offer makes 16 calls: one emptying and 15 stored
  // keystrokes.
  EXPECT_EQ(pcsim::KeyboardBufferWords(), GetParam().typed ? SetMode18Is105 : Words{});
  // Declined: not even the type-ahead is touched.
  EXPECT_EQ(pcsim::CallLog().size(), GetParam().typed ? 16u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    OfferEnvironmentSetting, AnswerKey,
    testing::Values(AnswerCase{"LowerN", "n", false}, AnswerCase{"UpperN", "N", false},
                    AnswerCase{"LowerY", "y", true}, AnswerCase{"UpperY", "Y", true},
                    AnswerCase{"Enter", "\r", true}, AnswerCase{"Escape", "\x1b", true},
                    AnswerCase{"Space", " ", true}, AnswerCase{"ControlC", "\x03", true},
                    AnswerCase{"FunctionKey", std::string("\0;", 2), true},
                    // Alt-N: an extended key whose scan code is that of the N key.
                    AnswerCase{"AltN", std::string("\0\x31", 2), true},
                    // Only the first waiting key answers; the others stay unread.
                    AnswerCase{"WaitingNThenY", "ny", false},
                    AnswerCase{"WaitingYThenN", "yn", true}),
    [](const testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

TEST(OfferEnvironmentSetting, EmptiesTheTypeAheadWithTheOtherFieldsAsTheyWere) {
  StartMachineWithSlots(15, "y");
  // The fields get values that differ from each other, so a mixed-up register shows. DX starts as
  // 02FFh and must arrive as 00FFh, which proves that its high byte is set too.
  RegisterSet InRegs;
  InRegs.ax = 0x4F02;
  InRegs.bx = 0x0003;
  InRegs.cx = 0x0300;
  InRegs.dx = 0x02FF;
  InRegs.si = 0x1234;
  InRegs.di = 0x4100;
  InRegs.es = 0x1000;
  RunOffer(Mode18, 0x105, InRegs);

  const std::vector<pcsim::CallRecord>& calls = pcsim::CallLog();
  // An assertion that ends the test: the loop below indexes the 15 expected words by call number
  // and would run past them if there were more calls.
  ASSERT_EQ(calls.size(), 16u);
  ExpectEmptyingOfTheTypeAhead(calls[0]);
  EXPECT_EQ(calls[0].in.bx, 0x0003);
  EXPECT_EQ(calls[0].in.cx, 0x0300);
  EXPECT_EQ(calls[0].in.si, 0x1234);
  EXPECT_EQ(calls[0].in.di, 0x4100);
  EXPECT_EQ(calls[0].in.es, 0x1000);
  EXPECT_EQ(calls[0].in.ds, 0x0000);
  // Call 0 was the emptying, so call i stores word i - 1. Interrupt 16h with AH = 05h puts the
  // keystroke in CX into the keyboard buffer.
  for (std::size_t i = 1; i < calls.size(); ++i) {
    EXPECT_EQ(calls[i].vector, 0x16);
    EXPECT_EQ(calls[i].in.ax, 0x0500);
    EXPECT_EQ(calls[i].in.cx, SetMode18Is105[i - 1]);
  }
}

struct CommandCase {
  const char* name;
  Single ModeNumber;
  int32_t mode;
  std::string command;
  friend void PrintTo(const CommandCase& run, std::ostream* os) { *os << run.name; }
};

class SetCommand : public testing::TestWithParam<CommandCase> {};

TEST_P(SetCommand, IsPrintedAndTypedInThisForm) {
  const CommandCase& run = GetParam();
  StartMachineWithSlots(15, "y");
  RunOffer(run.ModeNumber, run.mode);
  EXPECT_EQ(Offer(run.command), pcsim::ConsoleOutput());
  // The closing Enter is part of what is typed, so the command runs without another key from the
  // user.
  EXPECT_EQ(pcsim::KeyboardBufferReport(), run.command + "<Enter>");
}

// Every command here fits 15 slots together with its Enter; the longest have 14 characters. The
// mode must appear in upper-case hexadecimal without leading zeros: 0x11B as 11B, 0 as a single 0.
INSTANTIATE_TEST_SUITE_P(
    OfferEnvironmentSetting, SetCommand,
    testing::Values(CommandCase{"Mode18", Mode18, 0x105, "SET MODE18=105"},
                    CommandCase{"Mode17", Mode17, 0x105, "SET MODE17=105"},
                    CommandCase{"NegativeMode", ModeMinus5, 0x100, "SET MODE-5=100"},
                    CommandCase{"FractionWithoutLeadingZero", ModeOneHalf, 0x11B, "SET MODE.5=11B"},
                    CommandCase{"VideoModeZero", Mode18, 0, "SET MODE18=0"}),
    [](const testing::TestParamInfo<CommandCase>& info) { return std::string(info.param.name); });

// The slot count varies as well as the command, so that the refusal can fall on a character or on
// the Enter.
struct OverlongCase {
  const char* name;
  int slots;
  Single ModeNumber;
  int32_t mode;
  std::string command;
  std::size_t storeCalls;  // up to and including the refused keystroke
  friend void PrintTo(const OverlongCase& run, std::ostream* os) { *os << run.name; }
};

class OverlongCommand : public testing::TestWithParam<OverlongCase> {};

TEST_P(OverlongCommand, IsTakenBackAndLeftToTheUser) {
  const OverlongCase& run = GetParam();
  StartMachineWithSlots(run.slots, "y");
  RunOffer(run.ModeNumber, run.mode);
  EXPECT_EQ(Offer(run.command) + TooLong, pcsim::ConsoleOutput());
  // The keystrokes stored before the refusal must be gone again, or the user would find a cut-off
  // command at the prompt.
  EXPECT_EQ(pcsim::KeyboardBufferWords(), Words{});

  const std::vector<pcsim::CallRecord>& calls = pcsim::CallLog();
  // Two emptyings enclose the store calls: one before typing, one after the refusal. With 15 slots
  // that is 16 + 2 = 18 calls. Nothing more is stored once a keystroke is refused, so the
  // 16-character command never gets to its Enter.
  ASSERT_EQ(calls.size(), run.storeCalls + 2);
  ExpectEmptyingOfTheTypeAhead(calls.front());
  for (std::size_t i = 1; i <= run.storeCalls; ++i) EXPECT_EQ(calls[i].vector, 0x16);
  ExpectEmptyingOfTheTypeAhead(calls.back());
}

INSTANTIATE_TEST_SUITE_P(
    OfferEnvironmentSetting, OverlongCommand,
    testing::Values(
        // 16 characters: the 16th is refused by the standard 15-slot buffer.
        OverlongCase{"FractionalModeNumber", 15, Mode13Point5, 0x102, "SET MODE13.5=102", 16},
        // One slot short: the characters fit, their Enter does not.
        OverlongCase{"EnterDoesNotFit", 14, Mode18, 0x105, "SET MODE18=105", 15}),
    [](const testing::TestParamInfo<OverlongCase>& info) { return std::string(info.param.name); });

}  // namespace
