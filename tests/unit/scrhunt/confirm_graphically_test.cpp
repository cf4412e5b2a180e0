// The graphical confirmation on the simulated PC: its text, the start key,
// the passes and their keys, the modes set, the frame pixel by pixel, and
// PlotPixel's registers.
#include "scrhunt/confirm_graphically.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "scrhunt/plot_pixel.h"
#include "scrhunt/program_state.h"
#include "tests/support/test_machine.h"
#include "unit/scrhunt/vbe_machine.h"

namespace {

using namespace scrhunt_test;

// Outputs are compared with this text byte for byte, CR LF line ends included. It appears in full
// even when the first key quits, so a test's expected output is this text plus one \a for each
// candidate shown.
const char* const ConfirmationText =
    "\r\n"
    "  Hello.  I was unable so far to find a bios video mode that you can\r\n"
    "use with ZARDEX.  However, I have detected the presence of UNIVBE\r\n"
    "(or other VBE TSR) and THAT *may* be the problem.  To test the possibility\r\n"
    "that you actually do have VESA support via bios for the ZARDEX mode\r\n"
    "you're interested in, and it's just that the TSR is not reporting such\r\n"
    "support correctly, I'm going to need your help.  After you press a key\r\n"
    "to start the process, you will hear at least one, but possibly many,\r\n"
    "beeps.  If, at any beep, you see a box (consisting either of lines or\r\n"
    "the letter 'A', depending on whether it's a graphics or text mode),\r\n"
    "press 'Y' or 'y'.  If you don't see such a box when you hear the beep,\r\n"
    "press 'N' or ENTER (or 'n').  (If you see the box, it doesn't really\r\n"
    "matter how fast you press Y.  However, if you don't see the box at the\r\n"
    "beep, press N or ENTER as soon as possible.)  If you see a box but it\r\n"
    "clearly doesn't even come close to bounding the edges of your screen,\r\n"
    "or appears to be 'flaky' in any other sense, you may want to press N.\r\n"
    "(It isn't necessarily going to be exactly at the edges--and make sure\r\n"
    "it isn't just that your horizontal/vertical knobs need adjusted.)\r\n"
    "\r\n"
    "  If you want to skip this process altogether, just press ESCape or\r\n"
    "CONTROL-C now.  Otherwise, press any other key to begin.  (You can also\r\n"
    "press ESC or CONTROL-C at any beep to quit.)\r\n";

// The graphics modes the candidates name, so that 4F02h switches to them.
const VbeMachine Adapter = MachineWith({{0x101, NoBiosOutput, 640, 480, 8},
                                        {0x104, NoBiosOutput, 1024, 768, 4},
                                        {0x105, NoBiosOutput, 1024, 768, 8},
                                        {0x130, NoBiosOutput, 1024, 768, 8}});

// Append gets only the mode number, so the whole record is then copied over the newest entry to
// fill in size and colours as well. The order of the records is kept, and the tests rely on it:
// candidates are offered in list order.
CandidateList ListOf(const std::vector<ModeCandidate>& records) {
  CandidateList list;
  for (const ModeCandidate& record : records) {
    list.Append(record.ModeNumber);
    list.Newest() = record;
  }
  return list;
}

// What a run leaves behind: the two values ConfirmGraphically changes through its arguments, and
// the console output. The modes set are not kept here; tests read them from the simulated
// machine's log after the call.
struct Confirmation {
  Single FoundMode;
  Single SearchColors;
  std::string Output;
};

// Runs one confirmation on a newly started machine, with keys as the whole keyboard input. The
// keys must be enough to bring the run to its end, since this helper expects ConfirmGraphically to
// return; the frame test, whose keys run out, makes the call itself through RunToEnd.
Confirmation Confirm(const CandidateList& candidates, int width, int height, int colors,
                     const std::string& keys, int16_t hardwareFlag = 0) {
  pcsim::StartMachine(Adapter.Json());
  pcsim::UseStringConsole(keys);
  // HardwareFlag is a global of the program, so it is set on each run; otherwise a run with 1
  // would carry over into the next test.
  HardwareFlag = hardwareFlag;
  Confirmation result;
  // 12345 is no candidate's mode number. A result of -1 therefore proves that ConfirmGraphically
  // stored it, not that the variable was left alone.
  result.FoundMode = Number(12345);
  result.SearchColors = Number(colors);
  Single Width = Number(width);
  Single Height = Number(height);
  RegisterSet InRegs;
  RegisterSet OutRegs;
  ConfirmGraphically(candidates, result.FoundMode, Width, Height, result.SearchColors, InRegs,
                     OutRegs);
  result.Output = pcsim::ConsoleOutput();
  return result;
}

// For 1024 x 768 in 256 colours two entries qualify, 105h and then 130h. 101h has the wrong size
// and 104h the wrong colours, so both must be passed over; 104h is the one match when 16 colours
// are wanted.
const CandidateList Two256 = ListOf({{0x101, 640, 480, 256},
                                     {0x105, 1024, 768, 256},
                                     {0x104, 1024, 768, 16},
                                     {0x130, 1024, 768, 256}});

// With the flag set the "y" is never asked for. The empty call log shows that not even a text mode
// is set, while FoundMode still becomes -1 and SearchColors keeps its value.
TEST(ConfirmGraphically, HardwareWantedPrintsNothingAndSetsNoMode) {
  Confirmation result = Confirm(Two256, 1024, 768, 256, "y", 1);
  EXPECT_EQ(result.FoundMode, Number(-1));
  EXPECT_EQ(result.SearchColors, Number(256));
  EXPECT_EQ(result.Output, "");
  EXPECT_TRUE(pcsim::CallLog().empty());
}

// One row of keys and outcome. foundMode is -1 if nothing was accepted, and searchColors turns
// negative on acceptance, so -256 means accepted in the 256-colour pass. modesSet lists the mode
// sets in order, ending with text mode 3 once a pass has begun. bells counts the candidates shown.
struct KeyCase {
  const char* name;
  std::string keys;
  int wantedColors;
  int foundMode;
  int searchColors;
  std::vector<uint16_t> modesSet;
  int bells;
  // GoogleTest finds this through the argument's type and prints the row's name in failure
  // messages instead of the raw bytes of the struct.
  friend void PrintTo(const KeyCase& run, std::ostream* os) { *os << run.name; }
};

class ConfirmationKeys : public testing::TestWithParam<KeyCase> {};

TEST_P(ConfirmationKeys, DecideTheOutcome) {
  const KeyCase& run = GetParam();
  Confirmation result = Confirm(Two256, 1024, 768, run.wantedColors, run.keys);
  EXPECT_EQ(result.FoundMode, Number(run.foundMode));
  EXPECT_EQ(result.SearchColors, Number(run.searchColors));
  EXPECT_EQ(ModesSet(), run.modesSet);
  // The bells follow the text without anything between or after them, so a stray message during
  // the passes would fail here too.
  EXPECT_EQ(result.Output, ConfirmationText + std::string(static_cast<size_t>(run.bells), '\a'));
  // Holds for quitting and for acceptance alike: the user is back in text mode when the function
  // returns.
  EXPECT_FALSE(pcsim::DisplayIsGraphics());
}

// An extended key arrives as two bytes, a zero and then a code. The explicit length 2 is needed
// because a plain C string would end at the zero and leave the key empty.
const std::string UpArrow("\0H", 2);
const std::string FunctionKeyOne("\0;", 2);

// The first key starts or quits, and each later one judges one candidate. In "xnny" with 16
// wanted, x starts, n rejects 104h, n rejects 105h and y accepts 130h: three bells. The extended
// keys must count as one key: if the arrow's two bytes were read separately, they would reject
// both 105h and 130h and the y would come too late.
INSTANTIATE_TEST_SUITE_P(
    Keys, ConfirmationKeys,
    testing::Values(
        KeyCase{"EscapeAtTheStart", "\x1b", 256, -1, 256, {}, 0},
        KeyCase{"ControlCAtTheStart", "\x03", 256, -1, 256, {}, 0},
        KeyCase{"EscapeAtTheStartSixteen", "\x1b", 16, -1, 16, {}, 0},
        KeyCase{"UpperCaseYAcceptsTheFirst", "xY", 256, 0x105, -256, {0x105, 0x3}, 1},
        KeyCase{"LowerCaseYAcceptsTheFirst", "xy", 256, 0x105, -256, {0x105, 0x3}, 1},
        KeyCase{"ExtendedStartKeyStarts", FunctionKeyOne + "y", 256, 0x105, -256, {0x105, 0x3}, 1},
        KeyCase{"EnterStarts", "\ry", 256, 0x105, -256, {0x105, 0x3}, 1},
        KeyCase{"UpperCaseNRejects", "xNy", 256, 0x130, -256, {0x105, 0x130, 0x3}, 2},
        KeyCase{"LowerCaseNRejects", "xny", 256, 0x130, -256, {0x105, 0x130, 0x3}, 2},
        KeyCase{"EnterRejects", "x\ry", 256, 0x130, -256, {0x105, 0x130, 0x3}, 2},
        KeyCase{"SpaceRejects", "x y", 256, 0x130, -256, {0x105, 0x130, 0x3}, 2},
        KeyCase{"ArrowRejects", "x" + UpArrow + "y", 256, 0x130, -256, {0x105, 0x130, 0x3}, 2},
        KeyCase{"EscapeAtABeep", "x\x1b", 256, -1, 256, {0x105, 0x3}, 1},
        KeyCase{"ControlCAtABeep", "x\x03", 256, -1, 256, {0x105, 0x3}, 1},
        // 256 wanted and all rejected: one pass, then text.
        KeyCase{"AllRejected", "xnn", 256, -1, 256, {0x105, 0x130, 0x3}, 2},
        // 16 wanted: 104h first; then text, and the 256-colour pass.
        KeyCase{"SixteenAccepted", "xy", 16, 0x104, -16, {0x104, 0x3}, 1},
        KeyCase{"SixteenRejectedThen256Accepted",
                "xnny",
                16,
                0x130,
                -256,
                {0x104, 0x3, 0x105, 0x130, 0x3},
                3},
        KeyCase{"EscapeInTheFirstPassKeepsSixteen", "x\x1b", 16, -1, 16, {0x104, 0x3}, 1},
        KeyCase{"EscapeInTheSecondPass", "xn\x1b", 16, -1, 256, {0x104, 0x3, 0x105, 0x3}, 2},
        KeyCase{"BothPassesRejected", "xnnn", 16, -1, 256, {0x104, 0x3, 0x105, 0x130, 0x3}, 3}),
    [](const testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

// No candidate has 16 colours, so the first pass sounds no bell and reads no key, yet still ends
// by setting mode 3. The Y therefore falls to 105h in the second pass.
TEST(ConfirmGraphically, SixteenWantedAndOnly256ShownInTheSecondPass) {
  CandidateList candidates = ListOf({{0x105, 1024, 768, 256}});
  Confirmation result = Confirm(candidates, 1024, 768, 16, "xY");
  EXPECT_EQ(ModesSet(), (std::vector<uint16_t>{0x3, 0x105, 0x3}));
  EXPECT_EQ(result.FoundMode, Number(0x105));
  EXPECT_EQ(result.SearchColors, Number(-256));
  EXPECT_EQ(result.Output, ConfirmationText + std::string("\a"));
}

// 104h has the wanted 16 colours but is larger than 800 x 600, and a larger size does not qualify.
// Each of the two passes still sets mode 3, and SearchColors is left at the second pass's 256, not
// negative, as nothing was accepted.
TEST(ConfirmGraphically, NoCandidateQualifyingSoundsNoBell) {
  CandidateList candidates = ListOf({{0x101, 640, 480, 256}, {0x104, 1024, 768, 16}});
  Confirmation result = Confirm(candidates, 800, 600, 16, "x");
  EXPECT_EQ(ModesSet(), (std::vector<uint16_t>{0x3, 0x3}));
  EXPECT_EQ(result.FoundMode, Number(-1));
  EXPECT_EQ(result.SearchColors, Number(256));
  EXPECT_EQ(result.Output, ConfirmationText);
}

// Bit 15 of the number reaches the BIOS unmasked. FoundMode holds the same word read as signed:
// 8105h is 33029, and 33029 - 65536 = -32507.
TEST(ConfirmGraphically, ModeNumberGoesToTheBiosAsListed) {
  CandidateList candidates = ListOf({{static_cast<int16_t>(0x8105), 1024, 768, 256}});
  Confirmation result = Confirm(candidates, 1024, 768, 256, "xy");
  EXPECT_EQ(ModesSet(), (std::vector<uint16_t>{0x8105, 0x3}));
  EXPECT_EQ(result.FoundMode, Number(-32507));
}

// The frame of 640 x 480 as it stands while the program waits for the
// verdict (the keys end there).
TEST(ConfirmGraphically, FrameCoversTheEdgesOnceEach) {
  CandidateList candidates = ListOf({{0x101, 640, 480, 256}});
  pcsim::StartMachine(Adapter.Json());
  pcsim::UseStringConsole("x");
  HardwareFlag = 0;
  Single FoundMode, Width = Number(640), Height = Number(480), SearchColors = Number(256);
  RegisterSet InRegs, OutRegs;
  // The only key starts the process, so the run stops at the wait for a verdict. A normal return
  // would have set text mode again and the frame could not be read.
  pcsim::RunEnd end = pcsim::RunToEnd(ConfirmGraphically, candidates, FoundMode, Width, Height,
                                      SearchColors, InRegs, OutRegs);
  EXPECT_EQ(end.way, pcsim::RunEnd::Stopped);

  ASSERT_TRUE(pcsim::DisplayIsGraphics());
  EXPECT_EQ(pcsim::DisplayMode(), 0x101);
  // Two rows of 640 and two columns of 480 less the four shared corners: 1280 + 960 - 4 = 2236.
  EXPECT_EQ(pcsim::LitPixelCount(), 2236u);
  for (int x = 0; x < 640; ++x) {
    EXPECT_EQ(pcsim::Pixel(x, 0), 15) << x;
    EXPECT_EQ(pcsim::Pixel(x, 479), 15) << x;
  }
  for (int y = 0; y < 480; ++y) {
    EXPECT_EQ(pcsim::Pixel(0, y), 15) << y;
    EXPECT_EQ(pcsim::Pixel(639, y), 15) << y;
  }
  EXPECT_EQ(pcsim::Pixel(1, 1), 0);
  EXPECT_EQ(pcsim::Pixel(638, 478), 0);

  // Top left to right, right top to bottom, bottom left to right, left top
  // to bottom; every pixel once.
  std::vector<std::pair<int, int>> expected;
  // Each corner belongs to the side drawn first: the top takes both of its corners, the right side
  // the lower right one, the bottom the lower left one. Hence the shortened ranges, 640 + 479 +
  // 639 + 478 = 2236.
  for (int x = 0; x <= 639; ++x) expected.push_back({x, 0});
  for (int y = 1; y <= 479; ++y) expected.push_back({639, y});
  for (int x = 0; x <= 638; ++x) expected.push_back({x, 479});
  for (int y = 1; y <= 478; ++y) expected.push_back({0, y});
  std::vector<std::pair<int, int>> plotted;
  // AX = 0C0Fh is the BIOS call that writes a pixel, here in colour 15, with the column in CX, the
  // row in DX and the page in BH.
  for (const pcsim::CallRecord& call : VideoCalls(0x0C0F)) {
    EXPECT_EQ(call.in.bx, 0);
    plotted.push_back({call.in.cx, call.in.dx});
  }
  ASSERT_EQ(plotted.size(), 2236u);
  EXPECT_EQ(plotted, expected);
  // A set drops repeats, so an equal size means no pixel was plotted twice.
  std::set<std::pair<int, int>> distinct(plotted.begin(), plotted.end());
  EXPECT_EQ(distinct.size(), 2236u);
  // The bell comes after the frame: the last output, then the wait.
  EXPECT_EQ(ConfirmationText + std::string("\a"), pcsim::ConsoleOutput());
  const std::vector<pcsim::CallRecord>& log = pcsim::CallLog();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back().vector, 0x21);
}

// Coordinates are given as the bits of a single, so each value is exact. Halves go to the even
// neighbour, which is why 2.5 gives 2 but 3.5 gives 4; always rounding up would give 3 for the
// first.
TEST(PlotPixel, RoundsTheCoordinatesAndKeepsTheOtherRegisters) {
  struct Case {
    uint32_t xBits, yBits;
    uint16_t cx, dx;
  };
  const Case cases[] = {
      {0x40200000u, 0x40600000u, 2, 4},       // 2.5 -> 2, 3.5 -> 4
      {0x441FC000u, 0x43EF8000u, 639, 479},   // 639, 479
      {0x3EFAE148u, 0x3F0147AEu, 0, 1},       // 0.49 -> 0, 0.505 -> 1
      {0xBF800000u, 0x00000000u, 0xFFFF, 0},  // -1 as the BIOS gets it
  };
  for (const Case& c : cases) {
    pcsim::StartMachine(Adapter.Json());
    RegisterSet InRegs, OutRegs;
    // Distinct marker values, so that a register cleared or swapped by PlotPixel shows up in the
    // checks after the call.
    InRegs.si = 0x1234;
    InRegs.di = 0x5678;
    InRegs.bp = 0x9ABC;
    InRegs.es = 0x2000;
    Single X = Single::FromBits(c.xBits), Y = Single::FromBits(c.yBits);
    PlotPixel(X, Y, InRegs, OutRegs);
    // One call per pixel, on a machine started anew for each case; the assertion also guards the
    // [0] that follows.
    ASSERT_EQ(pcsim::CallLog().size(), 1u);
    const pcsim::CallRecord& call = pcsim::CallLog()[0];
    EXPECT_EQ(call.vector, 0x10);
    EXPECT_EQ(call.in.ax, 0x0C0F);
    EXPECT_EQ(call.in.bx, 0x0000);
    EXPECT_EQ(call.in.cx, c.cx) << c.xBits;
    EXPECT_EQ(call.in.dx, c.dx) << c.yBits;
    EXPECT_EQ(InRegs.si, 0x1234);
    EXPECT_EQ(InRegs.di, 0x5678);
    EXPECT_EQ(InRegs.bp, 0x9ABC);
    EXPECT_EQ(InRegs.es, 0x2000);
    // The caller's coordinates must come back unrounded: 2.5 stays 2.5 although the BIOS was given
    // 2.
    EXPECT_EQ(X, Single::FromBits(c.xBits));
    EXPECT_EQ(Y, Single::FromBits(c.yBits));
  }
}

}  // namespace
