// ORVA's end-to-end cases: the whole transcript of each run. Every run
// clears the screen first.
#include <string>
#include <vector>

#include "e2e/cases/e2e_case.h"

namespace {

// The memory report: bit 7 of the configuration the type, bits 0-6 the
// blocks. ORVA gives it once after the detection line and again after a
// mode's resolution.
std::string MemoryLines(const char* count, const char* type) {
  return std::string("You have ") + count +
         " 256K blocks of video memory.\n\nYour video memory uses " + type + ".\n\n";
}

const char* const DetectedLine = "You have a ORVA (or Video7) video system.\n\n\n";

// The built-in video7 machine: memory configuration 84h.
const std::string Video7Detected = DetectedLine + MemoryLines("4", "VRAM");

const char* const OrvaHint =
    "\n"
    "Specify video mode (ORVA hex-mode) for specific mode analysis.\n"
    "\n";

// A mode the built-in video7 adapter takes, as the mode text shows it.
std::string Supported(const std::string& modeText, const char* resolution) {
  return Video7Detected + "You have support for ORVA/Video7 mode " + modeText +
         "h.\n\nResolution = " + resolution + "\n\n" + MemoryLines("4", "VRAM");
}

struct OrvaCase {
  const char* name;
  std::string machine;
  std::vector<std::string> args;
  std::string lines;  // after the clear screen, "\n" for CR LF
  int exitCode = 0;
  unsigned notOn = 0;
};

// A run that really switches the adapter to another mode: a capture knows
// the Video7 mode in force only (VIDCAP switches no mode), so there the
// mode read back after 6F05h is the saved one.
constexpr unsigned SwitchesMode = back_end::Captures;

std::string Unsupported(const std::string& modeText) {
  return Video7Detected + "You don't have support for ORVA/Video7 mode " + modeText + "h.\n\n";
}

std::string Memory(const char* count, const char* type) {
  return DetectedLine + MemoryLines(count, type) + OrvaHint;
}

const std::string Video7Overflow = Video7Detected + "Overflow\n";

// The worked example gives its fifteen lines.
const char* const WorkedExample =
    "You have a ORVA (or Video7) video system.\n"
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
    "\n";

}  // namespace

std::vector<E2eCase> OrvaCases() {
  const OrvaCase rows[] = {
      OrvaCase{
          "WorkedExampleGivesItsFifteenLines", "video7", {"66h"}, WorkedExample, 0, SwitchesMode},

      // Without the extension the argument makes no difference at all.
      OrvaCase{"NoVideo7", "default", {}, "You don't have a ORVA/Video7 system.\n"},
      OrvaCase{"NoVideo7WithMode", "default", {"66h"}, "You don't have a ORVA/Video7 system.\n"},
      OrvaCase{"NoVideo7PlainVga", "vga", {"HH"}, "You don't have a ORVA/Video7 system.\n"},
      OrvaCase{"NoVideo7Overflowing", "vga", {"12345"}, "You don't have a ORVA/Video7 system.\n"},

      // No mode: the hint line.
      OrvaCase{"NoArgument", "video7", {}, Video7Detected + OrvaHint},
      OrvaCase{"OnlyH", "video7", {"H"}, Video7Detected + OrvaHint},
      OrvaCase{"OnlyLowerH", "video7", {"h"}, Video7Detected + OrvaHint},

      // The final H, in either case, is dropped; the number is the same.
      OrvaCase{"Bare66", "video7", {"66"}, Supported("66", "640 x 400"), 0, SwitchesMode},
      OrvaCase{"Upper66H", "video7", {"66H"}, Supported("66", "640 x 400"), 0, SwitchesMode},
      OrvaCase{
          "LeadingBlanks", "video7", {"   66h"}, Supported("66", "640 x 400"), 0, SwitchesMode},
      // Leading zeros are digits of the text but not significant.
      OrvaCase{"LeadingZeros",
               "video7",
               {"0000000066"},
               Supported("0000000066", "640 x 400"),
               0,
               SwitchesMode},
      // A trailing blank hides the final-H test and is printed; the number
      // ends at the blank.
      OrvaCase{"TrailingBlank", "video7", {"66 "}, Supported("66 ", "640 x 400"), 0, SwitchesMode},
      OrvaCase{"TrailingBlankAfterH",
               "video7",
               {"66h "},
               Supported("66H ", "640 x 400"),
               0,
               SwitchesMode},
      // Further words join the mode text, upper-cased.
      OrvaCase{"FurtherWords",
               "video7",
               {"67", "please"},
               Supported("67 PLEASE", "640 x 480"),
               0,
               SwitchesMode},

      // Modes the adapter does not take, and modes no adapter can report.
      OrvaCase{"UnknownMode", "video7", {"65h"}, Unsupported("65")},
      OrvaCase{"Mode100h", "video7", {"100h"}, Unsupported("100")},
      // 166h would be 66h if only the low byte counted.
      OrvaCase{"Mode166h", "video7", {"166h"}, Unsupported("166")},
      OrvaCase{"Mode8000h", "video7", {"8000h"}, Unsupported("8000")},
      OrvaCase{"Mode8066h", "video7", {"8066h"}, Unsupported("8066")},
      OrvaCase{"ModeFFFFh", "video7", {"FFFFh"}, Unsupported("FFFF")},
      // A mode text that names no number is never tried.
      OrvaCase{"NoHexDigit", "video7", {"HH"}, Unsupported("H")},
      OrvaCase{"LetterBeyondF", "video7", {"G6h"}, Unsupported("G6")},
      // The mode text is an item of its own: 40 characters do not fit
      // after the 44 of the sentence, so they start the next line.
      OrvaCase{"LongModeText",
               "video7",
               {std::string(40, 'G')},
               std::string(Video7Detected) + "You don't have support for ORVA/Video7 mode \n" +
                   std::string(40, 'G') + "h.\n\n"},

      // Modes that do not fit BX stop the run after the memory report.
      OrvaCase{"Mode10000h", "video7", {"10000h"}, Video7Overflow, 6},
      OrvaCase{"EightDigitsReadingAsMinusOne", "video7", {"FFFFFFFF"}, Video7Overflow, 6},
      OrvaCase{"NineDigits", "video7", {"123456789h"}, Video7Overflow, 6},

      // The memory configuration: bit 7 the type, bits 0-6 the blocks.
      OrvaCase{"Memory00h", TestMachine("orva-memory-00.json"), {}, Memory("0", "DRAM")},
      OrvaCase{"Memory80h", TestMachine("orva-memory-80.json"), {}, Memory("0", "VRAM")},
      OrvaCase{"Memory7Fh", TestMachine("orva-memory-7f.json"), {}, Memory("127", "DRAM")},
      OrvaCase{"MemoryFFh", TestMachine("orva-memory-ff.json"), {}, Memory("127", "VRAM")},

      // The repeated memory lines follow the adapter; sizes with the top
      // bit set print as negative numbers.
      OrvaCase{"SizesAsSignedWords",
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
               "\n",
               0,
               SwitchesMode}};
  std::vector<E2eCase> cases;
  for (const OrvaCase& row : rows) {
    cases.push_back({std::string("Orva_") + row.name, "orva", row.machine, row.args, "",
                     "\f" + row.lines, row.exitCode, "", row.notOn});
  }
  return cases;
}
