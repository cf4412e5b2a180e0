// FindVesaMode on small simulated machines: the version rule, the size
// rules of old BIOSes, the support and attribute tests, the colour rules,
// the 256-colour fallback, UNIVBE and the bounds on what the BIOS gives.
#include "scrhunt/find_vesa_mode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "scrhunt/program_state.h"
#include "tests/support/test_machine.h"
#include "unit/scrhunt/vbe_machine.h"

namespace {

using namespace scrhunt_test;

struct SearchOutcome {
  Single FoundMode;
  Single SearchColors;
  std::string Output;
};

SearchOutcome Search(const VbeMachine& machine, int16_t hardwareFlag, int width, int height,
                     int colors, const std::string& keys = "") {
  pcsim::StartMachine(machine.Json());
  pcsim::UseStringConsole(keys);
  HardwareFlag = hardwareFlag;
  SearchOutcome outcome;
  outcome.FoundMode = Number(12345);  // always overwritten
  outcome.SearchColors = Number(colors);
  Single Width = Number(width);
  Single Height = Number(height);
  RegisterSet InRegs;
  RegisterSet OutRegs;
  FindVesaMode(outcome.FoundMode, Width, Height, outcome.SearchColors, InRegs, OutRegs);
  outcome.Output = pcsim::ConsoleOutput();
  EXPECT_EQ(Width, Number(width));
  EXPECT_EQ(Height, Number(height));
  return outcome;
}

struct SearchCase {
  const char* name;
  VbeMachine machine;
  int16_t hardwareFlag;
  int width, height, colors;
  int foundMode;
  int searchColors;  // afterwards
  std::string keys = "";
  friend void PrintTo(const SearchCase& run, std::ostream* os) { *os << run.name; }
};

class FindVesaModeCase : public testing::TestWithParam<SearchCase> {};

TEST_P(FindVesaModeCase, GivesTheModeAndColours) {
  const SearchCase& run = GetParam();
  SearchOutcome outcome =
      Search(run.machine, run.hardwareFlag, run.width, run.height, run.colors, run.keys);
  EXPECT_EQ(outcome.FoundMode, Number(run.foundMode));
  EXPECT_EQ(outcome.SearchColors, Number(run.searchColors));
}

VbeMachine Version(int major, int minor, VbeMachine machine) {
  machine.versionMajor = major;
  machine.versionMinor = minor;
  return machine;
}

const VbeMachine TextMode132x25 = MachineWith({{0x109, FullText, 1056, 400, 4, 8, 16}});
const VbeMachine Mode13hAt320x400 = MachineWith({{0x13, FullGraphics, 320, 400, 8, 8, 8}});

INSTANTIATE_TEST_SUITE_P(
    Versions, FindVesaModeCase,
    testing::Values(
        // Before VBE 1.2 a text mode comes in pixels: 1056 / 8 = 132, 400 / 16 = 25.
        SearchCase{"Vbe11", Version(1, 1, TextMode132x25), 0, 132, 25, 16, 0x109, 16},
        SearchCase{"Vbe10", Version(1, 0, TextMode132x25), 0, 132, 25, 16, 0x109, 16},
        SearchCase{"Vbe0", Version(0, 9, TextMode132x25), 0, 132, 25, 16, 0x109, 16},
        SearchCase{"MinorTenIsOlder", Version(1, 10, TextMode132x25), 0, 132, 25, 16, 0x109, 16},
        SearchCase{"MinorNineteenIsOlder", Version(1, 19, TextMode132x25), 0, 132, 25, 16, 0x109,
                   16},
        SearchCase{"MinorHundredIsOlder", Version(1, 100, TextMode132x25), 0, 132, 25, 16, 0x109,
                   16},
        // 1.2 itself is not older: the same report stays 1056 x 400.
        SearchCase{"Vbe12", Version(1, 2, TextMode132x25), 0, 132, 25, 16, -1, 16},
        SearchCase{"MinorTwentyIsVbe12", Version(1, 20, TextMode132x25), 0, 132, 25, 16, -1, 16},
        SearchCase{"Vbe13", Version(1, 3, TextMode132x25), 0, 132, 25, 16, -1, 16},
        SearchCase{"Vbe20", Version(2, 0, TextMode132x25), 0, 132, 25, 16, -1, 16},
        SearchCase{"Vbe20InPixels", Version(2, 0, TextMode132x25), 0, 1056, 400, 16, 0x109, 16},
        // Mode 13h reported at 320 x 400: 320 x 200 before 1.2, 320 x 400 from 1.2 on.
        SearchCase{"Mode13hOnVbe11", Version(1, 1, Mode13hAt320x400), 0, 320, 200, 256, 0x13, 256},
        SearchCase{"Mode13hOnVbe11Not400", Version(1, 1, Mode13hAt320x400), 0, 320, 400, 256, -1,
                   256},
        SearchCase{"Mode13hOnVbe12", Version(1, 2, Mode13hAt320x400), 0, 320, 400, 256, 0x13, 256},
        SearchCase{"Mode13hOnVbe12Not200", Version(1, 2, Mode13hAt320x400), 0, 320, 200, 256, -1,
                   256}),
    [](const testing::TestParamInfo<SearchCase>& info) { return info.param.name; });

VbeMachine Vbe11(const std::vector<ModeEntry>& modes) {
  return Version(1, 1, MachineWith(modes));
}

INSTANTIATE_TEST_SUITE_P(
    OldSizes, FindVesaModeCase,
    testing::Values(
        // The standard modes that old BIOSes report at twice their height.
        SearchCase{"Mode00Halved", Vbe11({{0x00, FullGraphics, 640, 960}}), 0, 640, 480, 256, 0x00,
                   256},
        SearchCase{"Mode06Halved", Vbe11({{0x06, FullGraphics, 640, 960}}), 0, 640, 480, 256, 0x06,
                   256},
        SearchCase{"Mode0DHalved", Vbe11({{0x0D, FullGraphics, 640, 960}}), 0, 640, 480, 256, 0x0D,
                   256},
        SearchCase{"Mode0EHalved", Vbe11({{0x0E, FullGraphics, 640, 960}}), 0, 640, 480, 256, 0x0E,
                   256},
        SearchCase{"Mode07NotHalved", Vbe11({{0x07, FullGraphics, 640, 960}}), 0, 640, 480, 256, -1,
                   256},
        SearchCase{"Mode0CNotHalved", Vbe11({{0x0C, FullGraphics, 640, 960}}), 0, 640, 480, 256, -1,
                   256},
        SearchCase{"Mode12NotHalved", Vbe11({{0x12, FullGraphics, 640, 960}}), 0, 640, 480, 256, -1,
                   256},
        SearchCase{"Mode113NotHalved", Vbe11({{0x113, FullGraphics, 640, 960}}), 0, 640, 480, 256,
                   -1, 256},
        // A text mode among them: divided by its cell, then halved (640 / 8, 800 / 16 / 2).
        SearchCase{"TextMode03DividedThenHalved", Vbe11({{0x03, FullText, 640, 800, 4, 8, 16}}), 0,
                   80, 25, 16, 0x03, 16},
        // 720 / 9 = 80, but 400 / 16 / 2 = 12.5: a fraction never matches.
        SearchCase{"FractionalHeightNeverMatches", Vbe11({{0x03, FullText, 720, 400, 4, 9, 16}}), 0,
                   80, 12, 16, -1, 16},
        // A cell of 0 gives no size: the mode cannot match, and nothing divides by it.
        SearchCase{
            "CellHeightZero",
            Vbe11({{0x10A, FullText, 1056, 344, 4, 8, 0}, {0x109, FullText, 1056, 344, 4, 8, 8}}),
            0, 132, 43, 16, 0x109, 16},
        SearchCase{"CellWidthZero", Vbe11({{0x10A, FullText, 1056, 344, 4, 0, 8}}), 0, 132, 43, 16,
                   -1, 16},
        // Graphics modes keep their pixels, whatever their cell.
        SearchCase{"GraphicsModeNotDivided", Vbe11({{0x101, FullGraphics, 640, 480, 8, 0, 0}}), 0,
                   640, 480, 256, 0x101, 256}),
    [](const testing::TestParamInfo<SearchCase>& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(
    Attributes, FindVesaModeCase,
    testing::Values(
        SearchCase{"HardwareWantedBitZeroSet", MachineWith({{0x105, NoBiosOutput, 1024, 768}}), 1,
                   1024, 768, 256, 0x105, 256},
        SearchCase{"HardwareWantedBitZeroClear", MachineWith({{0x105, NoHardware, 1024, 768}}), 1,
                   1024, 768, 256, -1, 256},
        SearchCase{"BiosWantedBitTwoSet", MachineWith({{0x105, NoHardware, 1024, 768}}), 0, 1024,
                   768, 256, 0x105, 256},
        SearchCase{"BiosWantedBitTwoClear", MachineWith({{0x105, NoBiosOutput, 1024, 768}}), 0,
                   1024, 768, 256, -1, 256},
        SearchCase{
            "BitOneClearIgnored",
            MachineWith({{0x120, NoExtendedInfo, 1024, 768}, {0x105, FullGraphics, 1024, 768}}), 0,
            1024, 768, 256, 0x105, 256},
        // A mode without the wanted support is not a size match for the fallback either.
        SearchCase{"UnsupportedModeNoFallback", MachineWith({{0x105, NoBiosOutput, 1024, 768}}), 0,
                   1024, 768, 16, -1, 16},
        // With UNIVBE, hardware wanted: the confirmation ends at once.
        SearchCase{"HardwareWantedUnivbeBitZeroClear",
                   Univbe(MachineWith({{0x105, NoHardware, 1024, 768}})), 1, 1024, 768, 256, -1,
                   256},
        SearchCase{"BitOneClearIgnoredWithUnivbe",
                   Univbe(MachineWith({{0x105, NoExtendedInfo, 1024, 768}})), 0, 1024, 768, 256, -1,
                   256}),
    [](const testing::TestParamInfo<SearchCase>& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(
    Colours, FindVesaModeCase,
    testing::Values(
        SearchCase{
            "SixteenColorsFromFourBits",
            MachineWith({{0x103, FullGraphics, 800, 600, 8}, {0x102, FullGraphics, 800, 600, 4}}),
            0, 800, 600, 16, 0x102, 16},
        // More than 8 bits per pixel never matches 256 in the walk.
        SearchCase{
            "SixteenBitsNeverMatch",
            MachineWith({{0x114, FullGraphics, 800, 600, 16}, {0x103, FullGraphics, 800, 600, 8}}),
            0, 800, 600, 256, 0x103, 256},
        SearchCase{
            "FallbackTo256",
            MachineWith({{0x114, FullGraphics, 800, 600, 16}, {0x103, FullGraphics, 800, 600, 8}}),
            0, 800, 600, 16, 0x103, 256},
        SearchCase{
            "FallbackTakesTheFirst256",
            MachineWith({{0x103, FullGraphics, 800, 600, 8}, {0x130, FullGraphics, 800, 600, 8}}),
            0, 800, 600, 16, 0x103, 256},
        SearchCase{
            "SizeMatchesWithout256",
            MachineWith({{0x114, FullGraphics, 800, 600, 16}, {0x115, FullGraphics, 800, 600, 24}}),
            0, 800, 600, 16, -1, 256},
        SearchCase{"TwoFiftySixWantedNoneThere", MachineWith({{0x102, FullGraphics, 800, 600, 4}}),
                   0, 800, 600, 256, -1, 256},
        SearchCase{"NoModeOfTheSize", MachineWith({{0x101, FullGraphics, 640, 480, 8}}), 0, 800,
                   600, 16, -1, 16},
        SearchCase{"EmptyModeList", MachineWith({}), 0, 800, 600, 16, -1, 16},
        SearchCase{"EmptyModeListWithUnivbe", Univbe(MachineWith({})), 0, 800, 600, 16, -1, 16},
        // Entries of 8000h and more are negative mode numbers.
        SearchCase{"NegativeModeNumber", MachineWith({{0x8105, FullGraphics, 1024, 768, 8}}), 0,
                   1024, 768, 256, -32507, 256}),
    [](const testing::TestParamInfo<SearchCase>& info) { return info.param.name; });

TEST(FindVesaMode, NoVbeBiosLeavesTheColoursAsTheyWere) {
  pcsim::StartMachine("{}");
  pcsim::UseStringConsole("");
  HardwareFlag = 0;
  Single FoundMode = Number(7);
  Single Width = Number(800), Height = Number(600), SearchColors = Number(16);
  RegisterSet InRegs, OutRegs;
  FindVesaMode(FoundMode, Width, Height, SearchColors, InRegs, OutRegs);
  EXPECT_EQ(FoundMode, Number(-1));
  EXPECT_EQ(SearchColors, Number(16));
  // Only the controller information was asked for, with "VBE2" in the buffer.
  ASSERT_EQ(pcsim::CallLog().size(), 1u);
  const RegisterSet& call = pcsim::CallLog()[0].in;
  EXPECT_EQ(call.ax, 0x4F00);
  uint32_t buffer = static_cast<uint32_t>(call.es) * 16 + call.di;
  EXPECT_EQ(std::string({static_cast<char>(pcsim::MemoryByte(buffer)),
                         static_cast<char>(pcsim::MemoryByte(buffer + 1)),
                         static_cast<char>(pcsim::MemoryByte(buffer + 2)),
                         static_cast<char>(pcsim::MemoryByte(buffer + 3))}),
            "VBE2");
  EXPECT_EQ("", pcsim::ConsoleOutput());
}

TEST(FindVesaMode, SignatureIsCaseSensitive) {
  VbeMachine machine = MachineWith({{0x103, FullGraphics, 800, 600, 8}});
  machine.extraVbeKeys = "\"signature\": \"Vesa\", ";
  SearchOutcome outcome = Search(machine, 0, 800, 600, 256);
  EXPECT_EQ(outcome.FoundMode, Number(-1));
  EXPECT_TRUE(ModesAskedAbout().empty());
}

TEST(FindVesaMode, FirstMatchWinsAndLaterEntriesAreNotRequested) {
  VbeMachine machine = MachineWith({{0x101, FullGraphics, 640, 480, 8},
                                    {0x105, FullGraphics, 1024, 768, 8},
                                    {0x130, FullGraphics, 1024, 768, 8},
                                    {0x131, FullGraphics, 1024, 768, 8}});
  SearchOutcome outcome = Search(machine, 0, 1024, 768, 256);
  EXPECT_EQ(outcome.FoundMode, Number(0x105));
  EXPECT_EQ(ModesAskedAbout(), (std::vector<uint16_t>{0x101, 0x105}));
}

TEST(FindVesaMode, KeepsTheCallersOtherRegisters) {
  VbeMachine machine = MachineWith({{0x105, FullGraphics, 1024, 768, 8}});
  pcsim::StartMachine(machine.Json());
  pcsim::UseStringConsole("");
  HardwareFlag = 0;
  Single FoundMode, Width = Number(1024), Height = Number(768), SearchColors = Number(256);
  RegisterSet InRegs, OutRegs;
  InRegs.bx = 0x1111;
  InRegs.dx = 0x2222;
  InRegs.si = 0x3333;
  InRegs.bp = 0x4444;
  FindVesaMode(FoundMode, Width, Height, SearchColors, InRegs, OutRegs);
  for (const pcsim::CallRecord& call : pcsim::CallLog()) {
    EXPECT_EQ(call.in.bx, 0x1111);
    EXPECT_EQ(call.in.dx, 0x2222);
    EXPECT_EQ(call.in.si, 0x3333);
    EXPECT_EQ(call.in.bp, 0x4444);
    EXPECT_EQ(call.in.ds, 0);
  }
  ASSERT_EQ(VideoCalls(0x4F01).size(), 1u);
  EXPECT_EQ(VideoCalls(0x4F01)[0].in.cx, 0x105);
}

// ---- UNIVBE -----------------------------------------------------------------

// A 1024 x 768 mode of 256 colours with BIOS output: for a 16-colour
// search the walk finds only a size match.
const VbeMachine OneSizeMatch = MachineWith({{0x105, FullGraphics, 1024, 768, 8}});

VbeMachine WithOem(const std::string& oem, VbeMachine machine = OneSizeMatch) {
  machine.oemString = oem;
  return machine;
}

struct OemCase {
  const char* name;
  VbeMachine machine;
  bool univbe;
  friend void PrintTo(const OemCase& run, std::ostream* os) { *os << run.name; }
};

class UnivbeMarkerCase : public testing::TestWithParam<OemCase> {};

// With UNIVBE the size match is not trusted for the fallback: the graphical
// confirmation runs instead, and ESC at its start leaves FoundMode -1 with
// the colours unchanged.
TEST_P(UnivbeMarkerCase, DecidesBetweenFallbackAndConfirmation) {
  const OemCase& run = GetParam();
  SearchOutcome outcome = Search(run.machine, 0, 1024, 768, 16, "\x1b");
  if (run.univbe) {
    EXPECT_EQ(outcome.FoundMode, Number(-1));
    EXPECT_EQ(outcome.SearchColors, Number(16));
    EXPECT_NE(outcome.Output.find("I have detected the presence of UNIVBE"), std::string::npos);
  } else {
    EXPECT_EQ(outcome.FoundMode, Number(0x105));
    EXPECT_EQ(outcome.SearchColors, Number(256));
    EXPECT_EQ(outcome.Output, "");
  }
  EXPECT_TRUE(ModesSet().empty());
}

VbeMachine OemAtSegmentEnd(const std::string& oem) {
  VbeMachine machine = OneSizeMatch;
  machine.oemString = oem;
  // The text fills the segment up to its last byte, without a zero byte;
  // the segment's first bytes would continue it with "A".
  char pointer[32];
  std::snprintf(pointer, sizeof pointer, "C000:%04X", static_cast<unsigned>(0x10000 - oem.size()));
  machine.extraVbeKeys = std::string("\"oem_unterminated\": true, \"oem_string_ptr\": \"") +
                         pointer + "\", \"rom_address\": \"C000:0000\", \"vendor\": \"A\", ";
  return machine;
}

INSTANTIATE_TEST_SUITE_P(
    Oem, UnivbeMarkerCase,
    testing::Values(OemCase{"Exact", WithOem("UNIVERSAL VESA"), true},
                    OemCase{"LeadingBlanksMixedCaseMoreWords",
                            WithOem("  uNiVeRsAl vEsA BIOS Extension 5.3"), true},
                    OemCase{"OneLetterShort", WithOem("  Universal VES"), false},
                    OemCase{"LeadingTab", WithOem("\\tUniversal VESA"), false},
                    OemCase{"Other", WithOem("PCSIM Super VGA BIOS"), false},
                    OemCase{"Empty", WithOem(""), false},
                    // Read up to the end of its segment, no further.
                    OemCase{"UnterminatedAtSegmentEnd", OemAtSegmentEnd("Universal VESA"), true},
                    OemCase{"CutAtSegmentEnd", OemAtSegmentEnd("Universal VES"), false},
                    OemCase{"UnterminatedRunsIntoTheNextText",
                            [] {
                              VbeMachine machine = WithOem("Universal VE");
                              machine.extraVbeKeys =
                                  "\"oem_unterminated\": true, \"vendor\": \"SA\", ";
                              return machine;
                            }(),
                            true}),
    [](const testing::TestParamInfo<OemCase>& info) { return info.param.name; });

TEST(FindVesaModeUnivbe, CandidateWithoutBiosOutputIsShownAndAccepted) {
  VbeMachine machine = Univbe(MachineWith({{0x105, NoBiosOutput, 1024, 768, 8}}));
  SearchOutcome outcome = Search(machine, 0, 1024, 768, 256, "xY");
  EXPECT_EQ(outcome.FoundMode, Number(0x105));
  EXPECT_EQ(outcome.SearchColors, Number(-256));
  EXPECT_EQ(ModesSet(), (std::vector<uint16_t>{0x105, 0x0003}));
}

TEST(FindVesaModeUnivbe, HardwareWantedEndsTheConfirmationAtOnce) {
  VbeMachine machine = Univbe(MachineWith({{0x105, NoHardware, 1024, 768, 8}}));
  SearchOutcome outcome = Search(machine, 1, 1024, 768, 256);
  EXPECT_EQ(outcome.FoundMode, Number(-1));
  EXPECT_EQ(outcome.SearchColors, Number(256));
  EXPECT_EQ(outcome.Output, "");
  EXPECT_TRUE(ModesSet().empty());
}

TEST(FindVesaModeUnivbe, ModeOfTheWantedSupportIsTakenByTheWalk) {
  VbeMachine machine = Univbe(
      MachineWith({{0x104, NoBiosOutput, 1024, 768, 8}, {0x105, FullGraphics, 1024, 768, 8}}));
  SearchOutcome outcome = Search(machine, 0, 1024, 768, 256);
  EXPECT_EQ(outcome.FoundMode, Number(0x105));
  EXPECT_EQ(outcome.SearchColors, Number(256));
  EXPECT_EQ(outcome.Output, "");
}

// Candidates carry 2 to the power of at most 8 bits: a 16-bit mode is a
// 256-colour candidate although the walk never takes it.
TEST(FindVesaModeUnivbe, DirectColorCandidateIsShownAt256) {
  VbeMachine machine = Univbe(MachineWith({{0x117, NoBiosOutput, 1024, 768, 16}}));
  SearchOutcome outcome = Search(machine, 0, 1024, 768, 16, "xy");
  EXPECT_EQ(outcome.FoundMode, Number(0x117));
  EXPECT_EQ(outcome.SearchColors, Number(-256));
  EXPECT_EQ(ModesSet(), (std::vector<uint16_t>{0x0003, 0x117, 0x0003}));
}

// A text mode with an empty cell has no size: as a candidate it never
// qualifies, so no bell sounds.
TEST(FindVesaModeUnivbe, CandidateWithEmptyCellIsNeverShown) {
  VbeMachine machine = Univbe(Vbe11({{0x10A, 0x0B, 1056, 344, 4, 8, 0}}));
  SearchOutcome outcome = Search(machine, 0, 132, 43, 16, "x");
  EXPECT_EQ(outcome.FoundMode, Number(-1));
  EXPECT_EQ(outcome.SearchColors, Number(256));
  EXPECT_EQ(outcome.Output.find('\a'), std::string::npos);
  EXPECT_EQ(ModesSet(), (std::vector<uint16_t>{0x0003, 0x0003}));
}

// A width beyond 16 bits cannot be a wanted one; it does not stop the
// program with "Overflow" either.
TEST(FindVesaModeUnivbe, SizeBeyondSixteenBitsIsNeverShown) {
  VbeMachine machine = Univbe(MachineWith({{0x105, NoBiosOutput, 40000, 768, 8}}));
  SearchOutcome outcome = Search(machine, 0, 1024, 768, 256, "x");
  EXPECT_EQ(outcome.FoundMode, Number(-1));
  EXPECT_EQ(ModesSet(), (std::vector<uint16_t>{0x0003}));
}

TEST(FindVesaModeUnivbe, CandidatesKeepTheFirstThousand) {
  // 1001 entries of 105h, then 130h: only the first 1000 are kept.
  VbeMachine machine = Univbe(MachineWith({{0x105, NoBiosOutput, 2, 2, 8}}));
  machine.modeList.assign(1001, 0x105);
  machine.modeList.push_back(0x130);
  machine.modes.push_back({0x130, NoBiosOutput, 2, 2, 8});
  SearchOutcome outcome = Search(machine, 0, 2, 2, 256, "x" + std::string(1000, 'n'));
  EXPECT_EQ(outcome.FoundMode, Number(-1));
  EXPECT_EQ(ModesAskedAbout().size(), 1002u);
  std::vector<uint16_t> modesSet = ModesSet();
  ASSERT_EQ(modesSet.size(), 1001u);
  EXPECT_EQ(std::count(modesSet.begin(), modesSet.end(), 0x105), 1000);
  EXPECT_EQ(modesSet.back(), 0x0003);
}

// ---- Bounds on the mode list --------------------------------------------

TEST(FindVesaMode, ModeListWithoutEndIsReadOnceRoundItsSegment) {
  VbeMachine machine = MachineWith({{0x105, FullGraphics, 1024, 768, 8}});
  machine.extraVbeKeys = "\"mode_list_unterminated\": true, ";
  SearchOutcome outcome = Search(machine, 0, 1024, 768, 16);
  // Every word of the segment once, then the walk ends as at FFFFh; the
  // zeros after the list are asked about as mode 0.
  EXPECT_EQ(ModesAskedAbout().size(), 0x8000u);
  EXPECT_EQ(outcome.FoundMode, Number(0x105));
  EXPECT_EQ(outcome.SearchColors, Number(256));
}

// A mode list in the information buffer sends 4F01h to a buffer past it,
// on a machine started after one whose list lay elsewhere as on a fresh
// one: reserved on the later machine alone, that buffer lay on the first.
TEST(FindVesaMode, ListInTheBufferGetsABufferOfItsOwnAfterAMachineWithout) {
  VbeMachine elsewhere = MachineWith({{0x105, FullGraphics, 1024, 768, 8}});
  Search(elsewhere, 0, 1024, 768, 256);
  VbeMachine inBuffer = elsewhere;
  inBuffer.extraVbeKeys = "\"placement\": \"buffer\", ";
  SearchOutcome outcome = Search(inBuffer, 0, 1024, 768, 256);
  EXPECT_EQ(outcome.FoundMode, Number(0x105));
  std::vector<pcsim::CallRecord> controller = VideoCalls(0x4F00);
  std::vector<pcsim::CallRecord> modes = VideoCalls(0x4F01);
  ASSERT_EQ(controller.size(), 1u);
  ASSERT_EQ(modes.size(), 1u);
  uint32_t information = static_cast<uint32_t>(controller[0].in.es) * 16 + controller[0].in.di;
  uint32_t modeBlock = static_cast<uint32_t>(modes[0].in.es) * 16 + modes[0].in.di;
  EXPECT_GE(modeBlock, information + 512);
}

TEST(FindVesaMode, ModeListWrapsWithinItsSegment) {
  VbeMachine machine = MachineWith({{0x103, FullGraphics, 800, 600, 8}});
  // Two entries at the segment's last four bytes; the list goes on at its
  // first bytes, where the OEM string of the rom placement holds the words
  // 0103h and FFFFh.
  machine.modeList = {0x101, 0x102};
  machine.extraVbeKeys =
      "\"mode_list_ptr\": \"C000:FFFC\", \"mode_list_unterminated\": true, "
      "\"rom_address\": \"C000:0000\", ";
  machine.oemStringHex = "0301ffff";
  std::string json = machine.Json();
  pcsim::StartMachine(json);
  pcsim::UseStringConsole("");
  HardwareFlag = 0;
  Single FoundMode, Width = Number(800), Height = Number(600), SearchColors = Number(256);
  RegisterSet InRegs, OutRegs;
  FindVesaMode(FoundMode, Width, Height, SearchColors, InRegs, OutRegs);
  EXPECT_EQ(ModesAskedAbout(), (std::vector<uint16_t>{0x101, 0x102, 0x103}));
  EXPECT_EQ(FoundMode, Number(0x103));
}

}  // namespace
