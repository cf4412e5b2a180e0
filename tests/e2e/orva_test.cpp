// ORVA end to end: the whole transcript of each run, and for the runs that
// switch modes, the calls made to the adapter and the mode it is left in.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "e2e/run_program.h"

namespace {

// Every run clears the screen first: a form feed on a pipe.
std::string Screen(const std::string& lines) {
  return "\f" + Crlf(lines);
}

// The built-in video7 machine: memory configuration 84h.
const char* const Video7Detected =
    "You have a ORVA (or Video7) video system.\n"
    "\n"
    "\n"
    "You have 4 256K blocks of video memory.\n"
    "\n"
    "Your video memory uses VRAM.\n"
    "\n";

const char* const Hint =
    "\n"
    "Specify video mode (ORVA hex-mode) for specific mode analysis.\n"
    "\n";

const char* const Mode66Supported =
    "You have support for ORVA/Video7 mode 66h.\n"
    "\n"
    "Resolution = 640 x 400\n"
    "\n"
    "You have 4 256K blocks of video memory.\n"
    "\n"
    "Your video memory uses VRAM.\n"
    "\n";

// A capture knows the Video7 mode in force only: VIDCAP switches no mode,
// so a run that switches to another cannot be replayed on it.
#define SKIP_MODE_SWITCH_ON_CAPTURES(args) \
  if (OnCaptures() && !(args).empty()) GTEST_SKIP() << "a capture knows only the mode in force"

TEST(Orva, WorkedExampleGivesItsFifteenLines) {
  SKIP_MODE_SWITCH_ON_CAPTURES(std::vector<std::string>{"66h"});
  ProgramResult result = Launch({"orva", {"66h"}, "video7", "", false});
  EXPECT_EQ(result.out, Screen("You have a ORVA (or Video7) video system.\n"
                               "\n"
                               "\n"
                               "You have 4 256K blocks of video memory.\n"
                               "\n"
                               "Your video memory uses VRAM.\n"
                               "\n"
                               "You have support for ORVA/Video7 mode 66h.\n"
                               "\n"
                               "Resolution = 640 x 400\n"
                               "\n"
                               "You have 4 256K blocks of video memory.\n"
                               "\n"
                               "Your video memory uses VRAM.\n"
                               "\n"));
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.exitCode, 0);
}

struct TranscriptCase {
  const char* name;
  std::string machine;
  std::vector<std::string> args;
  std::string lines;  // after the clear screen, "\n" for CR LF
  int exitCode = 0;
};

void PrintTo(const TranscriptCase& run, std::ostream* os) {
  *os << run.name;
}

class OrvaTranscript : public testing::TestWithParam<TranscriptCase> {};

TEST_P(OrvaTranscript, PrintsExactly) {
  const TranscriptCase& run = GetParam();
  SKIP_MODE_SWITCH_ON_CAPTURES(run.args);
  ProgramResult result = Launch({"orva", run.args, run.machine, "", false});
  EXPECT_EQ(result.out, Screen(run.lines));
  EXPECT_EQ(result.exitCode, run.exitCode);
  EXPECT_FALSE(result.timedOut);
}

std::string Unsupported(const std::string& modeText) {
  return std::string(Video7Detected) + "You don't have support for ORVA/Video7 mode " + modeText +
         "h.\n\n";
}

std::string Memory(const char* count, const char* type) {
  return std::string(
             "You have a ORVA (or Video7) video system.\n"
             "\n"
             "\n"
             "You have ") +
         count + " 256K blocks of video memory.\n\nYour video memory uses " + type + ".\n\n" + Hint;
}

const std::string Video7Overflow = std::string(Video7Detected) + "Overflow\n";

INSTANTIATE_TEST_SUITE_P(
    Runs, OrvaTranscript,
    testing::Values(
        // Without the extension the argument makes no difference at all.
        TranscriptCase{"NoVideo7", "default", {}, "You don't have a ORVA/Video7 system.\n"},
        TranscriptCase{
            "NoVideo7WithMode", "default", {"66h"}, "You don't have a ORVA/Video7 system.\n"},
        TranscriptCase{"NoVideo7PlainVga", "vga", {"HH"}, "You don't have a ORVA/Video7 system.\n"},
        TranscriptCase{
            "NoVideo7Overflowing", "vga", {"12345"}, "You don't have a ORVA/Video7 system.\n"},

        // No mode: the hint line.
        TranscriptCase{"NoArgument", "video7", {}, std::string(Video7Detected) + Hint},
        TranscriptCase{"OnlyH", "video7", {"H"}, std::string(Video7Detected) + Hint},
        TranscriptCase{"OnlyLowerH", "video7", {"h"}, std::string(Video7Detected) + Hint},

        // The final H, in either case, is dropped; the number is the same.
        TranscriptCase{"Bare66", "video7", {"66"}, std::string(Video7Detected) + Mode66Supported},
        TranscriptCase{
            "Upper66H", "video7", {"66H"}, std::string(Video7Detected) + Mode66Supported},
        TranscriptCase{
            "LeadingBlanks", "video7", {"   66h"}, std::string(Video7Detected) + Mode66Supported},
        // Leading zeros are digits of the text but not significant.
        TranscriptCase{"LeadingZeros",
                       "video7",
                       {"0000000066"},
                       std::string(Video7Detected) +
                           "You have support for ORVA/Video7 mode 0000000066h.\n"
                           "\n"
                           "Resolution = 640 x 400\n"
                           "\n"
                           "You have 4 256K blocks of video memory.\n"
                           "\n"
                           "Your video memory uses VRAM.\n"
                           "\n"},
        // A trailing blank hides the final-H test and is printed; the number
        // ends at the blank.
        TranscriptCase{"TrailingBlank",
                       "video7",
                       {"66 "},
                       std::string(Video7Detected) + "You have support for ORVA/Video7 mode 66 h.\n"
                                                     "\n"
                                                     "Resolution = 640 x 400\n"
                                                     "\n"
                                                     "You have 4 256K blocks of video memory.\n"
                                                     "\n"
                                                     "Your video memory uses VRAM.\n"
                                                     "\n"},
        TranscriptCase{"TrailingBlankAfterH",
                       "video7",
                       {"66h "},
                       std::string(Video7Detected) +
                           "You have support for ORVA/Video7 mode 66H h.\n"
                           "\n"
                           "Resolution = 640 x 400\n"
                           "\n"
                           "You have 4 256K blocks of video memory.\n"
                           "\n"
                           "Your video memory uses VRAM.\n"
                           "\n"},
        // Further words join the mode text, upper-cased.
        TranscriptCase{"FurtherWords",
                       "video7",
                       {"67", "please"},
                       std::string(Video7Detected) +
                           "You have support for ORVA/Video7 mode 67 PLEASEh.\n"
                           "\n"
                           "Resolution = 640 x 480\n"
                           "\n"
                           "You have 4 256K blocks of video memory.\n"
                           "\n"
                           "Your video memory uses VRAM.\n"
                           "\n"},

        // Modes the adapter does not take, and modes no adapter can report.
        TranscriptCase{"UnknownMode", "video7", {"65h"}, Unsupported("65")},
        TranscriptCase{"Mode100h", "video7", {"100h"}, Unsupported("100")},
        // 166h would be 66h if only the low byte counted.
        TranscriptCase{"Mode166h", "video7", {"166h"}, Unsupported("166")},
        TranscriptCase{"Mode8000h", "video7", {"8000h"}, Unsupported("8000")},
        TranscriptCase{"Mode8066h", "video7", {"8066h"}, Unsupported("8066")},
        TranscriptCase{"ModeFFFFh", "video7", {"FFFFh"}, Unsupported("FFFF")},
        // A mode text that names no number is never tried.
        TranscriptCase{"NoHexDigit", "video7", {"HH"}, Unsupported("H")},
        TranscriptCase{"LetterBeyondF", "video7", {"G6h"}, Unsupported("G6")},
        // The mode text is an item of its own: 40 characters do not fit
        // after the 44 of the sentence, so they start the next line.
        TranscriptCase{"LongModeText",
                       "video7",
                       {std::string(40, 'G')},
                       std::string(Video7Detected) +
                           "You don't have support for ORVA/Video7 mode \n" + std::string(40, 'G') +
                           "h.\n\n"},

        // Modes that do not fit BX stop the run after the memory report.
        TranscriptCase{"Mode10000h", "video7", {"10000h"}, Video7Overflow, 6},
        TranscriptCase{"EightDigitsReadingAsMinusOne", "video7", {"FFFFFFFF"}, Video7Overflow, 6},
        TranscriptCase{"NineDigits", "video7", {"123456789h"}, Video7Overflow, 6},

        // The memory configuration: bit 7 the type, bits 0-6 the blocks.
        TranscriptCase{"Memory00h", TestMachine("orva-memory-00.json"), {}, Memory("0", "DRAM")},
        TranscriptCase{"Memory80h", TestMachine("orva-memory-80.json"), {}, Memory("0", "VRAM")},
        TranscriptCase{"Memory7Fh", TestMachine("orva-memory-7f.json"), {}, Memory("127", "DRAM")},
        TranscriptCase{"MemoryFFh", TestMachine("orva-memory-ff.json"), {}, Memory("127", "VRAM")},

        // The repeated memory lines follow the adapter; sizes with the top
        // bit set print as negative numbers.
        TranscriptCase{"SizesAsSignedWords",
                       TestMachine("orva-saved-mode-60.json"),
                       {"70"},
                       "You have a ORVA (or Video7) video system.\n"
                       "\n"
                       "\n"
                       "You have 2 256K blocks of video memory.\n"
                       "\n"
                       "Your video memory uses DRAM.\n"
                       "\n"
                       "You have support for ORVA/Video7 mode 70h.\n"
                       "\n"
                       "Resolution = -1 x -32768\n"
                       "\n"
                       "You have 2 256K blocks of video memory.\n"
                       "\n"
                       "Your video memory uses DRAM.\n"
                       "\n"}),
    [](const testing::TestParamInfo<TranscriptCase>& info) { return info.param.name; });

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
  EXPECT_EQ(CallsMade(result.err), run.calls);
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
