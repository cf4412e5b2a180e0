// PCSIM_SCREENSHOTS: SCRHUNT's candidates saved as PNG files while it waits
// for the verdict, each with exactly the frame's pixels set, and a
// directory that cannot be written reported once without stopping the run.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "e2e/png_reading.h"
#include "e2e/run_program.h"

namespace {

// VIDCAP cannot see the pixel writes of a text mode set through the VESA
// BIOS, so a capture cannot draw its box of characters.
[[maybe_unused]] const bool ScreenshotNotOnCapturesMark =
    NotOnCaptures("Screenshots.TextModeShowsItsBoxOfCharacters");

namespace fs = std::filesystem;

class Screenshots : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/pcsim-screenshots-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    scratch_ = pattern;
  }
  void TearDown() override { fs::remove_all(scratch_); }

  // Mode 14 (640 x 480, 256 colours) on UNIVBE: hardware question answered
  // 0, a key to start, then `verdicts` for 101h, 110h, 111h and 112h in
  // turn, and N to the offer of the setting.
  ProgramResult RunMode14(const std::string& directory, const std::string& verdicts) {
    return Launch({"scrhunt",
                   {"14"},
                   "univbe",
                   "0\n " + verdicts + "n",
                   false,
                   {{"PCSIM_SCREENSHOTS", directory}}});
  }

  std::vector<std::string> FilesIn(const fs::path& directory) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path scratch_;
};

// Every pixel of the picture: `frame` on the outline of the screen, black
// everywhere else.
void ExpectFrameOnly(const RgbPicture& picture, uint32_t frame) {
  ASSERT_TRUE(picture.read) << picture.fault;
  ASSERT_EQ(picture.width, 640);
  ASSERT_EQ(picture.height, 480);
  int wrong = 0;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      bool outline = x == 0 || y == 0 || x == 639 || y == 479;
      if (picture.At(x, y) != (outline ? frame : 0u) && ++wrong < 5) {
        ADD_FAILURE() << "pixel " << x << "," << y << " is " << std::hex << picture.At(x, y);
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

TEST_F(Screenshots, SavesEachCandidateWithItsFrameOnly) {
  fs::path directory = scratch_ / "new" / "shots";  // made, parents too
  ProgramResult result = RunMode14(directory.string(), "nny");
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ("", result.err);
  ASSERT_EQ(FilesIn(directory),
            (std::vector<std::string>{"0001-mode101-640x480.png", "0002-mode110-640x480.png",
                                      "0003-mode111-640x480.png"}));
  // Colour 15: white in the default palette, and white in the direct-colour
  // modes too, where UNIVBE's pixel write takes the palette colour (7FFFh
  // at 5:5:5, FFFFh at 5:6:5, each channel widened to FFh).
  ExpectFrameOnly(ReadPng((directory / "0001-mode101-640x480.png").string()), 0xFFFFFF);
  ExpectFrameOnly(ReadPng((directory / "0002-mode110-640x480.png").string()), 0xFFFFFF);
  ExpectFrameOnly(ReadPng((directory / "0003-mode111-640x480.png").string()), 0xFFFFFF);

  // A second run numbers on after the first one's pictures.
  result = RunMode14(directory.string(), "y");
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(FilesIn(directory).back(), "0004-mode101-640x480.png");
}

TEST_F(Screenshots, UnwritableDirectoryIsReportedOnceAndTheRunGoesOn) {
  fs::path file = scratch_ / "a-file";
  std::ofstream(file) << "not a directory";
  std::string directory = (file / "shots").string();
  ProgramResult withShots = RunMode14(directory, "nny");
  ProgramResult without = Launch({"scrhunt", {"14"}, "univbe", "0\n nnyn", false});
  EXPECT_EQ(withShots.exitCode, 0);
  EXPECT_EQ(without.out, withShots.out);
  EXPECT_EQ("pcsim: cannot save screenshots in " + directory + ": Not a directory\n",
            withShots.err);
}

// A directory given as a link to nothing is reported as that, not as the
// "File exists" that making it there gives.
TEST_F(Screenshots, DanglingLinkIsReportedAsOne) {
  fs::path link = scratch_ / "shots";
  fs::create_symlink(scratch_ / "gone", link);
  ProgramResult result = RunMode14(link.string(), "nny");
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ("pcsim: cannot save screenshots in " + link.string() + ": " + link.string() +
                " is a link to " + (scratch_ / "gone").string() + ", which does not exist\n",
            result.err);
}

// Runs at the same time into one directory each take numbers of their own:
// four runs of three pictures give the numbers 1 to 12, each once.
TEST_F(Screenshots, NumbersAreUniqueAcrossRunsAtTheSameTime) {
  // On the captures, the first run takes the capture; the runner's list of
  // them is no place for threads.
  ASSERT_EQ(RunMode14((scratch_ / "first").string(), "y").exitCode, 0);
  std::vector<std::thread> runs;
  std::vector<ProgramResult> results(4);
  for (ProgramResult& result : results) {
    runs.emplace_back([&] { result = RunMode14(scratch_.string(), "nny"); });
  }
  for (std::thread& run : runs) run.join();
  for (const ProgramResult& result : results) EXPECT_EQ(result.exitCode, 0) << result.err;
  fs::remove_all(scratch_ / "first");
  std::vector<std::string> files = FilesIn(scratch_);
  ASSERT_EQ(files.size(), 12u);
  for (std::size_t i = 0; i < files.size(); ++i) {
    char number[24];
    std::snprintf(number, sizeof number, "%04zu-", i + 1);
    EXPECT_EQ(files[i].substr(0, 5), number) << files[i];
  }
}

// The directory as a message shows any outside text: escaped, and cut
// after 200 characters.
TEST_F(Screenshots, TheDirectoryIsEscapedAndCutInItsLine) {
  fs::path file = scratch_ / "a-file";
  std::ofstream(file) << "not a directory";
  const std::string longName(100000, 'x');
  struct Shown {
    std::string directory;
    std::string line;
  };
  const Shown cases[] = {
      {(file / "\x1b]2;TITLE\a\x1b[31mRED").string(),
       "cannot save screenshots in " + file.string() +
           "/\\u001b]2;TITLE\\u0007\\u001b[31mRED: Not a directory"},
      {(file / longName).string(), "cannot save screenshots in " +
                                       (file.string() + "/" + longName).substr(0, 200) +
                                       "...: File name too long"},
  };
  for (const Shown& shown : cases) {
    SCOPED_TRACE(shown.line.substr(0, 80));
    ProgramResult result = RunMode14(shown.directory, "nny");
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ("pcsim: " + shown.line + "\n", result.err);
  }
}

// A run numbers on after the highest number among the directory's
// pictures, whatever other names it holds, and never wraps: past the
// largest number one line says so and the run goes on.
TEST_F(Screenshots, NumbersGoOnFromTheHighestAndNeverWrap) {
  const std::string numbersReach =
      "its pictures' numbers reach 18446744073709551615, the largest a screenshot takes";
  struct Numbering {
    std::vector<std::string> held;   // in the directory before the run
    std::vector<std::string> added;  // the run's pictures of 101h, 110h and 111h
    bool usedUp;                     // a line says the numbers reach the largest
  };
  const Numbering cases[] = {
      {{"0007-mode13-320x200.png", "-1-mode.png", " 9000-mode.png", "12x-mode.png", "mode-20.png"},
       {"0008-mode101-640x480.png", "0009-mode110-640x480.png", "0010-mode111-640x480.png"},
       false},
      {{"4294967295-mode.png"},
       {"4294967296-mode101-640x480.png", "4294967297-mode110-640x480.png",
        "4294967298-mode111-640x480.png"},
       false},
      {{"18446744073709551614-mode.png"}, {"18446744073709551615-mode101-640x480.png"}, true},
      {{"0000099999999999999999999999-mode.png"}, {}, true},
  };
  for (const Numbering& numbering : cases) {
    SCOPED_TRACE(numbering.held[0]);
    fs::path directory = scratch_ / "shots";
    fs::remove_all(directory);
    fs::create_directory(directory);
    for (const std::string& name : numbering.held) std::ofstream(directory / name) << "";
    ProgramResult result = RunMode14(directory.string(), "nny");
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, numbering.usedUp ? "pcsim: cannot save screenshots in " +
                                                 directory.string() + ": " + numbersReach + "\n"
                                           : "");
    std::vector<std::string> expected = numbering.held;
    expected.insert(expected.end(), numbering.added.begin(), numbering.added.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(FilesIn(directory), expected);
  }
}

// Mode 23's candidate 109h is a text mode of 132 x 25, where UNIVBE's
// pixel writes put a white 'A' in each cell of the frame: the picture is
// 1056 x 400 (8 x 16 pixels a cell), every edge cell shows the same glyph,
// white on black with something lit, and every other cell is black.
TEST_F(Screenshots, TextModeShowsItsBoxOfCharacters) {
  ProgramResult result = Launch(
      {"scrhunt", {"23"}, "univbe", " n", false, {{"PCSIM_SCREENSHOTS", scratch_.string()}}});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ("", result.err);
  ASSERT_EQ(FilesIn(scratch_), std::vector<std::string>{"0001-mode109-132x25.png"});
  RgbPicture picture = ReadPng((scratch_ / "0001-mode109-132x25.png").string());
  ASSERT_TRUE(picture.read) << picture.fault;
  ASSERT_EQ(picture.width, 1056);
  ASSERT_EQ(picture.height, 400);
  auto cell = [&](int column, int row) {
    std::vector<uint32_t> pixels;
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 8; ++x) pixels.push_back(picture.At(column * 8 + x, row * 16 + y));
    }
    return pixels;
  };
  const std::vector<uint32_t> glyph = cell(0, 0);
  int lit = 0;
  for (uint32_t pixel : glyph) {
    ASSERT_TRUE(pixel == 0xFFFFFF || pixel == 0) << std::hex << pixel;
    lit += pixel != 0;
  }
  EXPECT_GT(lit, 10);
  const std::vector<uint32_t> black(glyph.size(), 0);
  for (int row = 0; row < 25; ++row) {
    for (int column = 0; column < 132; ++column) {
      bool edge = row == 0 || row == 24 || column == 0 || column == 131;
      ASSERT_EQ(cell(column, row), edge ? glyph : black) << column << "," << row;
    }
  }
}

}  // namespace
