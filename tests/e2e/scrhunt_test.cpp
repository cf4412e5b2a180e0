// SCRHUNT end to end: the whole transcript of each run (intake, search,
// report, graphical confirmation), and from the trace the modes the BIOS was
// asked about, the modes set and the display the program leaves behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "e2e/run_program.h"
#include "e2e/scrhunt_texts.h"

namespace {

// Ends without a line break, since the reply is echoed on the same line; Asked() puts the two
// together.
const char* const HardwareQuestion = "HARDWARE (1) OR BIOS (0)? ";
// The screen is cleared (a form feed on a pipe), then one empty line.
const char* const Report = "\f\n";

// Follows NotFound() in the runs that answered 0 to the hardware question: each advice names the
// kind of support that was not asked for. It starts with an empty line of its own, which
// NotFound() does not supply.
const char* const AdviceHardware =
    "\n"
    "  If you haven't already tried, perhaps you should look for a mode\n"
    "supported in hardware.\n";
// The counterpart for runs that answered 1. Runs in which the question was never put, such as mode
// 15, expect neither advice.
const char* const AdviceBios =
    "\n"
    "  If you haven't already tried, perhaps you should look for a bios-\n"
    "supported mode.\n";

// One bell stands for one candidate shown, so the count in a transcript also says how many
// verdicts were asked for. The count must not be negative: cast to size_t it would become a huge
// length and the string's constructor would throw.
std::string Bells(int count) {
  return std::string(static_cast<size_t>(count), '\a');
}

// One run and everything it must print. The cases fill it as an aggregate, so the order of the
// fields matters, and new fields with a default belong at the end.
struct TranscriptCase {
  const char* name;
  std::string machine;
  std::vector<std::string> args;
  // Read first as typed lines, then as single keys. In "0\nxYn" the 0 and its line end answer the
  // hardware question, x starts the showing, Y accepts the first candidate and n declines the
  // offer of the setting.
  std::string keys;
  std::string lines;  // "\n" for CR LF
  // Left out by the cases that end normally; the two overflow cases give 6.
  int exitCode = 0;
  // Found by gtest through the argument's type; without it a failing case would be printed as raw
  // bytes instead of by its name.
  friend void PrintTo(const TranscriptCase& run, std::ostream* os) { *os << run.name; }
};

// Holds no state. The three groups of cases below (Intake, Report, GraphicalConfirmation) all run
// through this one fixture and its one test.
class ScrhuntTranscript : public testing::TestWithParam<TranscriptCase> {};

// Standard error is not compared, only shown when the exit code is wrong, so a case here says
// nothing about keystrokes left in the keyboard buffer.
TEST_P(ScrhuntTranscript, PrintsExactly) {
  const TranscriptCase& run = GetParam();
  ProgramResult result = ::Run({"scrhunt", run.args, run.machine, run.keys, false});
  EXPECT_EQ(result.out, Crlf(run.lines));
  EXPECT_EQ(result.exitCode, run.exitCode) << result.err;
  EXPECT_FALSE(result.timedOut);
}

// Takes the number as printed, without leading zero or h: "105" gives a form feed, an empty line
// and "Found bios mode 105h." The parentheses are needed: they make a std::string first, as two
// plain character pointers cannot be added.
std::string Found(const std::string& mode) {
  return Report + ("Found bios mode " + mode + "h.\n");
}
// The report when 16 colours were wanted but the mode found has 256. It includes the cleared
// screen, like Found(), so a case uses one or the other, never both.
std::string Substituted(const std::string& mode) {
  return Report + ("  Well, I couldn't find a VESA mode with 16 colors, but I found bios\n"
                   "mode " +
                   mode + "h.  It has 256 colors.\n");
}
// Leaves the advice out, because whether one follows, and which, depends on the run; the cases
// append it themselves.
std::string NotFound() {
  return Report + std::string("Couldn't find VESA mode.\n");
}
// Asked("0") is the question, the echoed 0 and a line break. A reply that is not a number needs
// two of these with "Redo from start" between them, as the program puts the question again.
std::string Asked(const std::string& reply) {
  return HardwareQuestion + reply + "\n";
}

// How arguments and replies become a mode number and a kind of support. The words 1 and 8 join to
// 18, &H10 is 16, 18xyz counts as 18, and abc counts as 0, which makes the program ask. A 0 given
// as the reply ends the run before the screen is cleared. 40000 is beyond 32767, the largest
// signed 16-bit integer. For the hardware question any of 1, 5 and -1 means hardware; 0 means
// BIOS. Empty keys mean that no question is expected.
INSTANTIATE_TEST_SUITE_P(
    Intake, ScrhuntTranscript,
    testing::Values(
        TranscriptCase{"Mode15AsksNothing", "default", {"15"}, "", Found("102")},
        TranscriptCase{
            "Mode18AsksForHardware", "default", {"18"}, "0\n", Asked("0") + Found("105")},
        TranscriptCase{
            "NoArgumentAsksForTheMode", "default", {}, "15\n", "MODE INTEGER?15\n" + Found("102")},
        TranscriptCase{
            "ZeroAsksForTheMode", "default", {"0"}, "15\n", "MODE INTEGER?15\n" + Found("102")},
        TranscriptCase{
            "LettersAskForTheMode", "default", {"abc"}, "15\n", "MODE INTEGER?15\n" + Found("102")},
        TranscriptCase{"ModeReplyEighteenAsksForHardware",
                       "default",
                       {},
                       "18\n0\n",
                       "MODE INTEGER?18\n" + Asked("0") + Found("105")},
        TranscriptCase{
            "ModeReplyZeroEndsWithoutAnything", "default", {}, "0\n", "MODE INTEGER?0\n"},
        TranscriptCase{"ModeReplyNotANumberIsAskedAgain",
                       "default",
                       {},
                       "x\n15\n",
                       "MODE INTEGER?x\nRedo from start\nMODE INTEGER?15\n" + Found("102")},
        TranscriptCase{
            "BlankBetweenDigits", "default", {"1", "8"}, "0\n", Asked("0") + Found("105")},
        TranscriptCase{"HexadecimalNumber", "default", {"&H10"}, "0\n", Asked("0") + Found("103")},
        TranscriptCase{
            "LettersAfterTheNumber", "default", {"18xyz"}, "0\n", Asked("0") + Found("105")},
        TranscriptCase{
            "NearestIntegerBeyond16BitsOverflows", "default", {"40000"}, "", "Overflow\n", 6},
        TranscriptCase{"BeyondSingleRangeOverflows", "default", {"1E39"}, "", "Overflow\n", 6},
        // 13.5 rounds to 14, but names no screen: 800 x 600 in 16 colours.
        TranscriptCase{
            "FractionAsksForHardware", "default", {"13.5"}, "0\n", Asked("0") + Found("102")},
        // 105h has bit 0 only, 130h bit 2 only; 120h, listed first, lacks bit 1.
        TranscriptCase{"ReplyFiveWantsHardware",
                       TestMachine("scrhunt-support.json"),
                       {"18"},
                       "5\n",
                       Asked("5") + Found("105")},
        TranscriptCase{"ReplyMinusOneWantsHardware",
                       TestMachine("scrhunt-support.json"),
                       {"18"},
                       "-1\n",
                       Asked("-1") + Found("105")},
        TranscriptCase{"ReplyZeroWantsBios",
                       TestMachine("scrhunt-support.json"),
                       {"18"},
                       "0\n",
                       Asked("0") + Found("130")},
        TranscriptCase{"HardwareReplyNotANumberIsAskedAgain",
                       TestMachine("scrhunt-support.json"),
                       {"18"},
                       "abc\n1\n",
                       Asked("abc") + "Redo from start\n" + Asked("1") + Found("105")}),
    [](const testing::TestParamInfo<TranscriptCase>& info) { return info.param.name; });

// What is printed for each outcome of the search. Here Report is just the prefix of the test
// names, not the constant above. Where nothing is found, the advice goes with the question: mode
// 20 answered 0 gets the hardware advice, answered 1 the BIOS advice, while 15 and 22.7 are never
// asked and get none.
INSTANTIATE_TEST_SUITE_P(
    Report, ScrhuntTranscript,
    testing::Values(
        TranscriptCase{"Mode17ServedBy256Colors",
                       TestMachine("scrhunt-no16.json"),
                       {"17"},
                       "",
                       Substituted("105")},
        TranscriptCase{"Mode15SkipsTheSixteenBitMode",
                       TestMachine("scrhunt-no16.json"),
                       {"15"},
                       "",
                       Substituted("103")},
        TranscriptCase{"Mode16SkipsTheSixteenBitMode",
                       TestMachine("scrhunt-no16.json"),
                       {"16"},
                       "0\n",
                       Asked("0") + Found("103")},
        TranscriptCase{"Mode14OnlyInDirectColor",
                       TestMachine("scrhunt-no16.json"),
                       {"14"},
                       "0\n",
                       Asked("0") + NotFound() + AdviceHardware},
        TranscriptCase{
            "Mode20NotFoundInBios", "vga", {"20"}, "0\n", Asked("0") + NotFound() + AdviceHardware},
        TranscriptCase{
            "Mode20NotFoundInHardware", "vga", {"20"}, "1\n", Asked("1") + NotFound() + AdviceBios},
        TranscriptCase{"Mode15NotFoundWithoutAdvice", "vga", {"15"}, "", NotFound()},
        // The advice follows the 256-colour test, not the target: 13.5
        // rounds to 14 but is searched in 16 colours; 22.7 rounds to 23.
        TranscriptCase{"FractionNotFoundGetsAdvice",
                       "vga",
                       {"13.5"},
                       "1\n",
                       Asked("1") + NotFound() + AdviceBios},
        TranscriptCase{"FractionRoundingOddNotFoundWithoutAdvice", "vga", {"22.7"}, "", NotFound()},
        TranscriptCase{"Mode13Is800x600", "default", {"13"}, "", Found("102")},
        TranscriptCase{"Mode23Is132x25", "default", {"23"}, "", Found("109")},
        TranscriptCase{"Mode24Is132x43", "default", {"24"}, "", Found("10A")},
        TranscriptCase{"Mode25Is132x50", "default", {"25"}, "", Found("10B")},
        TranscriptCase{"Mode26Is800x600", "default", {"26"}, "", Found("102")},
        // VBE 1.1: 1056 / 8 = 132 columns, 400 / 16 = 25 rows.
        TranscriptCase{"TextModeInPixelsBeforeVbe12",
                       TestMachine("scrhunt-vbe11.json"),
                       {"23"},
                       "",
                       Found("109")},
        TranscriptCase{"TextModeWithSmallCellBeforeVbe12",
                       TestMachine("scrhunt-vbe11.json"),
                       {"25"},
                       "",
                       Found("10B")},
        TranscriptCase{"TextModeWithEmptyCellNeverMatches",
                       TestMachine("scrhunt-vbe11.json"),
                       {"24"},
                       "",
                       NotFound()},
        // VBE 1.2 is not older: its 1056 x 400 stays 1056 x 400.
        TranscriptCase{"TextModeInPixelsOnVbe12", "vbe12", {"23"}, "", NotFound()},
        TranscriptCase{"Vbe12Mode18InHardware", "vbe12", {"18"}, "1\n", Asked("1") + Found("105")}),
    [](const testing::TestParamInfo<TranscriptCase>& info) { return info.param.name; });

// The univbe machine leaves bit 2 out of every mode. Mode 18 has four
// 1024 x 768 candidates of 256 colours: 105h, 116h, 117h, 118h.
INSTANTIATE_TEST_SUITE_P(
    GraphicalConfirmation, ScrhuntTranscript,
    testing::Values(
        TranscriptCase{
            "HardwareWantedTrustsTheWalk", "univbe", {"18"}, "1\n", Asked("1") + Found("105")},
        TranscriptCase{"HardwareWantedShowsNothing",
                       "univbe",
                       {"22"},
                       "1\n",
                       Asked("1") + NotFound() + AdviceBios},
        TranscriptCase{"EscapeAtTheStart",
                       "univbe",
                       {"18"},
                       "0\n\x1b",
                       Asked("0") + ConfirmationText + NotFound() + AdviceHardware},
        TranscriptCase{"ControlCAtTheStart",
                       "univbe",
                       {"18"},
                       "0\n\x03",
                       Asked("0") + ConfirmationText + NotFound() + AdviceHardware},
        TranscriptCase{"EscapeAtTheFirstBeep",
                       "univbe",
                       {"18"},
                       "0\nx\x1b",
                       Asked("0") + ConfirmationText + Bells(1) + NotFound() + AdviceHardware},
        TranscriptCase{"ControlCAtTheSecondBeep",
                       "univbe",
                       {"18"},
                       "0\nxn\x03",
                       Asked("0") + ConfirmationText + Bells(2) + NotFound() + AdviceHardware},
        TranscriptCase{"AllRejectedInOnePass",
                       "univbe",
                       {"18"},
                       "0\nxnnnn",
                       Asked("0") + ConfirmationText + Bells(4) + NotFound() + AdviceHardware},
        TranscriptCase{"UpperCaseYAcceptsTheFirst",
                       "univbe",
                       {"18"},
                       "0\nxYn",
                       Asked("0") + ConfirmationText + Bells(1) + Found("105") +
                           EnvironmentOffer("SET MODE18=105")},
        TranscriptCase{"ExtendedStartKeyStarts",
                       "univbe",
                       {"18"},
                       std::string("0\n\0;yn", 6),
                       Asked("0") + ConfirmationText + Bells(1) + Found("105") +
                           EnvironmentOffer("SET MODE18=105")},
        // Nothing of 16 colours at 1024 x 768: the second pass shows 105h.
        TranscriptCase{
            "SixteenWantedOnly256Shown",
            TestMachine("scrhunt-univbe-256only.json"),
            {"17"},
            "xYn",
            ConfirmationText + Bells(1) + Substituted("105") + EnvironmentOffer("SET MODE17=105")},
        TranscriptCase{"SixteenWantedOnly256Rejected",
                       TestMachine("scrhunt-univbe-256only.json"),
                       {"17"},
                       "x\r",
                       ConfirmationText + Bells(1) + NotFound()}),
    [](const testing::TestParamInfo<TranscriptCase>& info) { return info.param.name; });

// The first candidate, 105h, rejected by each key; y accepts the next, 116h.
struct VerdictCase {
  const char* name;
  // The bytes of a single keystroke: one for an ordinary key, two for an extended one, a zero byte
  // and then the scan code.
  std::string key;
  friend void PrintTo(const VerdictCase& run, std::ostream* os) { *os << run.name; }
};

// A fixture of its own because a parameterized fixture is tied to one type of parameter.
class ScrhuntRejection : public testing::TestWithParam<VerdictCase> {};

// The 0 asks for BIOS support, x starts, the key under test answers for 105h, y for 116h, and n
// declines the offer.
TEST_P(ScrhuntRejection, GoesOnToTheNextCandidate) {
  ProgramResult result =
      ::Run({"scrhunt", {"18"}, "univbe", "0\nx" + GetParam().key + "yn", false});
  // Two bells and 116h also show that an extended key counts as one verdict. Were its scan code
  // taken as a key of its own, it would use up the verdict on 116h, and the y would fall to a
  // later candidate.
  EXPECT_EQ(result.out, Crlf(Asked("0") + ConfirmationText + Bells(2) + Found("116") +
                             EnvironmentOffer("SET MODE18=116")));
  EXPECT_EQ(result.exitCode, 0) << result.err;
}

// Escape and Control-C are not in this list, since they end the showing instead of moving on. The
// extended keys give their length of 2 explicitly: built from the literal alone, the string would
// stop at the leading zero byte and be empty.
INSTANTIATE_TEST_SUITE_P(Keys, ScrhuntRejection,
                         testing::Values(VerdictCase{"UpperCaseN", "N"},
                                         VerdictCase{"LowerCaseN", "n"}, VerdictCase{"Enter", "\r"},
                                         VerdictCase{"Space", " "},
                                         VerdictCase{"UpArrow", std::string("\0H", 2)},
                                         VerdictCase{"FunctionKeyOne", std::string("\0;", 2)}),
                         [](const testing::TestParamInfo<VerdictCase>& info) {
                           // gtest allows letters, digits and underscores in a test name and wants
                           // each name once in a group, so the key itself could not serve.
                           return info.param.name;
                         });

// ---- What the trace shows -------------------------------------------------

std::string Field(const std::string& line, const std::string& name) {
  // The blank before and the = after keep a name from matching inside a longer word. The first
  // match is taken, so for AX it is the value of the call, not the one after "->".
  size_t at = line.find(" " + name + "=");
  // The text found is the name plus two characters. For CX the value starts 4 characters after the
  // match, and its four hexadecimal digits are returned. An absent field gives an empty string,
  // which equals no expected value and so fails the comparison.
  return at == std::string::npos ? "" : line.substr(at + name.size() + 2, 4);
}

// Searching backwards from position 0 can match at the start of the line and nowhere else. The
// function is all of AX, so "0C0F" covers AL as well as AH.
bool IsCall(const std::string& line, const std::string& function) {
  return line.rfind("INT 10 AX=" + function, 0) == 0;
}

// The CX of each 4F01h call: the modes asked about, in order.
std::vector<std::string> ModesAskedAbout(const std::vector<std::string>& trace) {
  std::vector<std::string> modes;
  for (const std::string& line : trace) {
    // Repeats are kept, so comparing the whole list shows both where the walk stopped and that no
    // mode was asked about twice.
    if (IsCall(line, "4F01")) modes.push_back(Field(line, "CX"));
  }
  return modes;
}

// The BX of each 4F02h call: the modes set, in order.
std::vector<std::string> ModesSet(const std::vector<std::string>& trace) {
  std::vector<std::string> modes;
  for (const std::string& line : trace) {
    // The return to text is seen here too, as 0003. All four digits are compared, so a flag set in
    // the high bits of BX would make a test fail.
    if (IsCall(line, "4F02")) modes.push_back(Field(line, "BX"));
  }
  return modes;
}

size_t PixelWrites(const std::vector<std::string>& trace) {
  size_t count = 0;
  // Counts writes in colour 0Fh, the colour of the frame; a pixel written in another colour would
  // be missing from the total.
  for (const std::string& line : trace) count += IsCall(line, "0C0F") ? 1 : 0;
  return count;
}

// Searches all of standard error because this line does not begin with "INT " and TraceLines()
// would drop it. The run must be traced: the untraced runs whose standard error is compared
// exactly show no such line.
bool EndsInTextMode(const std::string& err) {
  return err.find("pcsim: display at exit: text 80x25") != std::string::npos;
}

TEST(ScrhuntTrace, FirstMatchEndsTheWalk) {
  ProgramResult result = ::Run({"scrhunt", {"18"}, "default", "0\n", true});
  std::vector<std::string> trace = TraceLines(result.err);
  // Stops the test here if there is no trace, as trace[0] is read next.
  ASSERT_FALSE(trace.empty());
  // The controller information goes into the program's own buffer, "VBE2" first.
  EXPECT_TRUE(IsCall(trace[0], "4F00"));
  EXPECT_EQ(Field(trace[0], "ES") + ":" + Field(trace[0], "DI"), "1000:4000");
  // The list ends with the mode that matched; one more entry would mean that the walk went on
  // after its answer was known.
  EXPECT_EQ(ModesAskedAbout(trace),
            (std::vector<std::string>{"0100", "0101", "0102", "0103", "0104", "0105"}));
  // The mode list lies in the BIOS's memory: the same buffer takes each mode's information.
  for (const std::string& line : trace) {
    if (IsCall(line, "4F01")) {
      EXPECT_EQ(Field(line, "DI"), "4000") << line;
    }
  }
  // On this machine the walk itself finds a mode with BIOS support, so there is nothing to confirm
  // by eye.
  EXPECT_TRUE(ModesSet(trace).empty());
}

// No mode fits 22 in hardware, so nothing stops the walk before the end of the list.
TEST(ScrhuntTrace, ModeListInsideTheBufferIsWalkedToItsEnd) {
  // The univbe machine writes its mode list into the information buffer.
  ProgramResult result = ::Run({"scrhunt", {"22"}, "univbe", "1\n", true});
  std::vector<std::string> trace = TraceLines(result.err);
  std::vector<std::string> asked = ModesAskedAbout(trace);
  // 100h to 11Bh is 1Bh + 1 = 28 modes. A stop rather than a mere failure, since front() and
  // back() need a list that is not empty.
  ASSERT_EQ(asked.size(), 28u);
  EXPECT_EQ(asked.front(), "0100");
  EXPECT_EQ(asked.back(), "011B");
  for (const std::string& line : trace) {
    if (IsCall(line, "4F01")) {
      // 4200h is 200h (512) bytes past the 4000h where the controller information goes, so a
      // mode's information cannot fall on list entries still to be read.
      EXPECT_EQ(Field(line, "ES") + ":" + Field(line, "DI"), "1000:4200") << line;
    }
  }
  EXPECT_TRUE(ModesSet(trace).empty());
}

// The two segments differ although the memory is the same. The buffer at 1000:4000 is linear
// address 14000h, and segment 1401h starts at 14010h, so its offset 2 is the buffer's word at 12h.
// Comparing segments alone would take the list for one that lies elsewhere.
TEST(ScrhuntTrace, ModeListInsideTheBufferThroughAnotherSegmentIsKept) {
  // The list's segment lies 401h paragraphs above the buffer's, yet the list
  // is the buffer's words at 12h and 14h: written over by mode information,
  // the walk would go on reading the block of mode 105h as further entries.
  ProgramResult result =
      ::Run({"scrhunt", {"17"}, TestMachine("scrhunt-list-in-buffer.json"), "", true});
  EXPECT_EQ(result.out, Crlf(Substituted("105")));
  std::vector<std::string> trace = TraceLines(result.err);
  // One question although 16 colours were wanted: the 256-colour mode reported comes from the same
  // walk, without asking the BIOS again.
  EXPECT_EQ(ModesAskedAbout(trace), (std::vector<std::string>{"0105"}));
  auto firstModeCall = std::find_if(trace.begin(), trace.end(),
                                    [](const std::string& line) { return IsCall(line, "4F01"); });
  // Guards the two lines of fields below, which dereference the iterator.
  ASSERT_NE(firstModeCall, trace.end());
  EXPECT_EQ(Field(*firstModeCall, "ES") + ":" + Field(*firstModeCall, "DI"), "1000:4200");
}

TEST(ScrhuntTrace, ModeListBuiltInsideTheControllerBlockIsKept) {
  // The BIOS builds the list at offset 22h of the information buffer: the
  // block of mode 101h written there would end the list before mode 105h.
  ProgramResult result =
      ::Run({"scrhunt", {"17"}, TestMachine("list-in-reserved-area.json"), "", true});
  EXPECT_EQ(result.out, Crlf(Substituted("105")));
  std::vector<std::string> trace = TraceLines(result.err);
  // 101h does not match but its information has been written by then; that 105h is still asked
  // about shows the list came through. At 4000h the 256 bytes of a mode's block would have covered
  // 4022h, where the list begins.
  EXPECT_EQ(ModesAskedAbout(trace), (std::vector<std::string>{"0101", "0105"}));
  for (const std::string& line : trace) {
    if (IsCall(line, "4F01")) {
      EXPECT_EQ(Field(line, "ES") + ":" + Field(line, "DI"), "1000:4200") << line;
    }
  }
}

// Not even mode 3 is set: as no candidate was shown, the display never left text.
TEST(ScrhuntTrace, EscapeAtTheStartSetsNoMode) {
  ProgramResult result = ::Run({"scrhunt", {"18"}, "univbe", "0\n\x1b", true});
  std::vector<std::string> trace = TraceLines(result.err);
  EXPECT_TRUE(ModesSet(trace).empty());
  EXPECT_EQ(PixelWrites(trace), 0u);
  EXPECT_TRUE(EndsInTextMode(result.err)) << result.err;
}

// x starts, n rejects 105h, and Escape comes at the beep of 116h, so both modes were set and drawn
// before the return to text.
TEST(ScrhuntTrace, EscapeAtABeepReturnsToText) {
  ProgramResult result = ::Run({"scrhunt", {"18"}, "univbe", "0\nxn\x1b", true});
  std::vector<std::string> trace = TraceLines(result.err);
  EXPECT_EQ(ModesSet(trace), (std::vector<std::string>{"0105", "0116", "0003"}));
  // An outline of 1024 x 768 is 2048 + 1536 - 4 = 3580 pixels, twice that 7160. The 4 corners
  // belong to a row and a column, so the total holds only if each is written once.
  EXPECT_EQ(PixelWrites(trace), 2u * (2 * 1024 + 2 * 768 - 4));
  EXPECT_TRUE(EndsInTextMode(result.err)) << result.err;
}

// With 256 colours wanted from the start there is no other pass to fall back on: each of the four
// candidates appears once, with 4 x 3580 = 14320 pixels, and a single 0003 ends the list.
TEST(ScrhuntTrace, TwoFiftySixWantedAllRejectedMakesOnePass) {
  ProgramResult result = ::Run({"scrhunt", {"18"}, "univbe", "0\nxnnnn", true});
  std::vector<std::string> trace = TraceLines(result.err);
  EXPECT_EQ(ModesSet(trace), (std::vector<std::string>{"0105", "0116", "0117", "0118", "0003"}));
  EXPECT_EQ(PixelWrites(trace), 4u * (2 * 1024 + 2 * 768 - 4));
  EXPECT_TRUE(EndsInTextMode(result.err)) << result.err;
}

// Text mode is set at the end of each pass, even one that showed nothing, hence the 0003 in front
// of 0105. The x is asked for once for both passes, and Enter then rejects 105h.
TEST(ScrhuntTrace, SixteenWantedShowsThe256ColorModeInTheSecondPass) {
  ProgramResult result =
      ::Run({"scrhunt", {"17"}, TestMachine("scrhunt-univbe-256only.json"), "x\r", true});
  std::vector<std::string> trace = TraceLines(result.err);
  // Text after the empty first pass, 105h in the second, text again.
  EXPECT_EQ(ModesSet(trace), (std::vector<std::string>{"0003", "0105", "0003"}));
  EXPECT_TRUE(EndsInTextMode(result.err)) << result.err;
}

// n rejects 105h, y accepts 116h and the last n declines the offer. Accepting a mode reports it
// but does not leave it on the display, so 0003 still comes last.
TEST(ScrhuntTrace, AcceptedModeLeavesTheDisplayInText) {
  ProgramResult result = ::Run({"scrhunt", {"18"}, "univbe", "0\nxnyn", true});
  std::vector<std::string> trace = TraceLines(result.err);
  EXPECT_EQ(ModesSet(trace), (std::vector<std::string>{"0105", "0116", "0003"}));
  EXPECT_TRUE(EndsInTextMode(result.err)) << result.err;
  EXPECT_EQ(result.exitCode, 0);
}

}  // namespace
