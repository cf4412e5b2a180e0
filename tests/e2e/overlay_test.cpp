// PCSIM_TSR=univbe: the UNIVBE-like overlay of the QEMU tests on top of a
// machine's video BIOS, a profile's or a real ROM's.
#include <gtest/gtest.h>

#include <string>

#include "e2e/run_program.h"

namespace {

// The overlay's tests name their machines themselves.
[[maybe_unused]] const bool OverlayNotOnCapturesMark = NotOnCaptures("ResidentOverlay.*");

const char* const OverlayOem = "Your OEM STRING is 'UNIVERSAL VESA overlay on the video BIOS'.\r\n";

ProgramResult WithOverlay(const std::string& program, const std::string& machine,
                          const std::vector<std::string>& args, const std::string& keys = "") {
  return RunAsGiven({program, args, machine, keys, false, {{"PCSIM_TSR", "univbe"}}});
}

TEST(ResidentOverlay, AnswersWithItsOwnOemTextOnProfilesAndRoms) {
  for (const std::string& machine :
       {std::string("qemu-std"), std::string("default"), std::string("rom:") + ZT_SEABIOS_VGA_ROM,
        std::string("rom:") + ZT_LGPL_VGA_ROM}) {
    SCOPED_TRACE(machine);
    ProgramResult result = WithOverlay("probex", machine, {});
    EXPECT_EQ(0, result.exitCode) << result.err;
    EXPECT_NE(std::string::npos, result.out.find(OverlayOem)) << result.out;
  }
}

// No VBE BIOS answers underneath: nothing for the overlay to change.
TEST(ResidentOverlay, LeavesAMachineWithoutVbeAsItWas) {
  ProgramResult plain = RunAsGiven({"probex", {}, "vga", ""});
  ProgramResult overlaid = WithOverlay("probex", "vga", {});
  EXPECT_EQ(0, overlaid.exitCode);
  EXPECT_EQ(plain.out, overlaid.out);
  EXPECT_EQ(std::string::npos, overlaid.out.find("UNIVERSAL"));
}

// SeaBIOS's standard VGA (its capture) offers no mode with BIOS support, so
// with the overlay SCRHUNT asks: the first 640 x 480 candidate is 101h, and
// its setting is typed ("SET MODE14=101" and Enter).
TEST(ResidentOverlay, MakesScrhuntAskOnSeabiosAndTypeTheSetting) {
  ProgramResult result = WithOverlay("scrhunt", "qemu-std", {"14"}, "0\r\n YY");
  EXPECT_EQ(0, result.exitCode);
  EXPECT_NE(std::string::npos, result.out.find("  Hello.  I was unable so far to find a bios"));
  EXPECT_NE(std::string::npos, result.out.find("SET MODE14=101\r\n"));
  EXPECT_EQ("pcsim: left in the keyboard buffer: SET MODE14=101<Enter>\n", result.err);
}

TEST(ResidentOverlay, AnUnknownNameStopsBeforeTheProgram) {
  ProgramResult result = RunAsGiven({"probex", {}, "default", "", false, {{"PCSIM_TSR", "tsr"}}});
  EXPECT_EQ(2, result.exitCode);
  EXPECT_EQ("", result.out);
  EXPECT_EQ("pcsim: PCSIM_TSR: there is no resident program tsr (the one there is: univbe)\n",
            result.err);
}

}  // namespace
