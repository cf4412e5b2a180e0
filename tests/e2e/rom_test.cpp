// The programs on real video ROMs (PCSIM_MACHINE=rom:FILE): SeaBIOS's VGA
// ROM (VBE 3.0) and the LGPL VGABios (VBE 2.0). Each transcript is worked out
// from what the ROM answers (its texts, version, attributes and the mode list
// it builds in the caller's block) by the programs' rules.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <iterator>

#include <ostream>
#include <string>
#include <vector>

#include "e2e/run_program.h"
#include "e2e/scrhunt_texts.h"
#include "e2e/terminal_run.h"
#include "support/handmade_rom.h"

namespace {

// The ROM's trace and its capture compared with itself mean nothing on a
// capture, a hostile ROM has none, and nor has the hardware a ROM used.
[[maybe_unused]] const bool RomNotOnCapturesMark = NotOnCaptures(
    "RomMachineTrace.*:RomCapture.*:Issue/HostileRom.*:HostileRomModeSet.*:"
    "RomMachineTerminal.*:RomMachineHardware.*");

const std::string SeaBios = std::string("rom:") + ZT_SEABIOS_VGA_ROM;
const std::string LgplVgaBios = std::string("rom:") + ZT_LGPL_VGA_ROM;

struct RomCase {
  const char* name;
  const char* program;
  std::string machine;
  std::vector<std::string> args;
  std::string keys;
  std::string lines;  // "\n" for CR LF
  friend void PrintTo(const RomCase& run, std::ostream* os) { *os << run.name; }
};

std::string NameOf(const testing::TestParamInfo<RomCase>& info) {
  return info.param.name;
}

class RomTranscript : public testing::TestWithParam<RomCase> {};

TEST_P(RomTranscript, PrintsExactly) {
  const RomCase& run = GetParam();
  ProgramResult result = ::Run({run.program, run.args, run.machine, run.keys, false});
  EXPECT_EQ(result.out, Crlf(run.lines));
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_FALSE(result.timedOut);
}

// PROBEX: the reply buffer is the program's first real-mode block, 1000:4000;
// both ROMs build their mode list in it at offset 22h.
const std::string Recognized = "\fYour video system recognizes VESA.\n\n";
const std::string ListAddress =
    "A list of screen modes supported by your system MIGHT be found at 1000:4022.\n\n";
const std::string Memory16M =
    "Total video memory = 16384K\n\n\n"
    "Specify video mode (PROBEX hex-mode) for specific mode analysis.\n\n";

// Version 3.0; OEM software revision 0000h; 256 blocks of 64K.
const std::string SeaBiosHead =
    "Your VESA version number = 3\n\nYour OEM STRING is 'SeaBIOS VBE(C) 2011'.\n\n";
const std::string SeaBiosBare = Recognized + SeaBiosHead +
                                "Your OEM software version =  0 \n\n"
                                "Vendor = SeaBIOS Developers\n\n"
                                "Product name = SeaBIOS VBE Adapter\n\n"
                                "Product revision string = Rev. 1\n\n" +
                                ListAddress + Memory16M;
// The 68-character OEM string does not fit the 60 columns left after
// "Your OEM STRING is '", so it starts a line of its own; OEM software
// revision 0002h is 0 + .2.
const std::string LgplHead =
    "Your VESA version number = 2\n\n"
    "Your OEM STRING is '\n"
    "Bochs VBE (C) 2002-2021 http://savannah.nongnu.org/projects/vgabios/'.\n\n";
const std::string LgplBare = Recognized + LgplHead +
                             "Your OEM software version =  .2 \n\n"
                             "Vendor = LGPL VGABIOS Developers\n\n"
                             "Product name = Bochs VBE Adapter\n\n"
                             "Product revision string = $Id: vbe.c 292 2021-06-03 12:24:22Z "
                             "vruppert $\n\n" +
                             ListAddress + Memory16M;

std::string Support(const std::string& shown, bool bios) {
  return "Your hardware is compatible with screen mode " + shown + ".\n\n" +
         (bios ? "Your BIOS supports screen mode " : "Your BIOS does not support screen mode ") +
         shown + ".\n\n";
}

// A graphics mode with extended information, cell 8 x 16.
std::string Graphics(const std::string& shown, bool bios, const std::string& size, int planes,
                     int pages, int pitch) {
  return Support(shown, bios) +
         "This is a graphics mode.\n\n"
         "This mode's character size is 8 x 16.\n\n"
         "This mode's pixel resolution and supported colors are " +
         size + ".\n\n" + "It has " + std::to_string(planes) +
         " bit planes per pixel and will support " + std::to_string(pages) +
         " video page(s).\n\nThere are " + std::to_string(pitch) + " bytes per scan line.\n\n";
}

std::string NotListed(const std::string& shown) {
  return "You don't appear to have any type of support for screen mode " + shown + ".\n\n";
}

// The attributes: SeaBIOS 00BBh for every VBE mode of 8 bits or more and
// 003Bh for the planar ones (bit 2, BIOS output, clear), 002Fh for text
// mode 3; the LGPL VGABios 00BFh for 8-bit modes, 00BBh for direct colour,
// 001Fh for planar ones. Pages are the image-pages byte plus one.
INSTANTIATE_TEST_SUITE_P(
    Probex, RomTranscript,
    testing::Values(
        RomCase{"SeaBiosBare", "probex", SeaBios, {}, "", SeaBiosBare},
        RomCase{"LgplBare", "probex", LgplVgaBios, {}, "", LgplBare},
        RomCase{"SeaBios101",
                "probex",
                SeaBios,
                {"101h"},
                "",
                Recognized + Graphics("101h", false, "640 x 480 x 256", 1, 51, 640) + SeaBiosHead +
                    ListAddress},
        RomCase{"Lgpl101",
                "probex",
                LgplVgaBios,
                {"101"},
                "",
                Recognized + Graphics("101h", true, "640 x 480 x 256", 1, 54, 640) + LgplHead +
                    ListAddress},
        RomCase{"SeaBios112DirectColour",
                "probex",
                SeaBios,
                {"112h"},
                "",
                Recognized + Graphics("112h", false, "640 x 480 x 16777216", 1, 17, 1920) +
                    SeaBiosHead + ListAddress},
        RomCase{"Lgpl112DirectColour",
                "probex",
                LgplVgaBios,
                {"112H"},
                "",
                Recognized + Graphics("112h", false, "640 x 480 x 16777216", 1, 18, 1920) +
                    LgplHead + ListAddress},
        RomCase{"SeaBios102Planar",
                "probex",
                SeaBios,
                {"102h"},
                "",
                Recognized + Graphics("102h", false, "800 x 600 x 16", 4, 64, 100) + SeaBiosHead +
                    ListAddress},
        RomCase{"Lgpl102Planar",
                "probex",
                LgplVgaBios,
                {"102h"},
                "",
                Recognized + Graphics("102h", true, "800 x 600 x 16", 4, 69, 100) + LgplHead +
                    ListAddress},
        // SeaBIOS lists the standard modes too: mode 3 is a text mode of
        // 80 x 25 characters in a 9 x 16 cell, 4 bits per pixel.
        RomCase{"SeaBiosTextMode3",
                "probex",
                SeaBios,
                {"3"},
                "",
                Recognized + Support("3h", true) +
                    "This is a text mode.\n\n"
                    "This mode's character size is 9 x 16.\n\n"
                    "This mode's character resolution and supported colors are 80 x 25 x 16.\n\n"
                    "It has 1 bit planes per pixel and will support 2 video page(s).\n\n"
                    "There are 160 bytes per scan line.\n\n" +
                    SeaBiosHead + ListAddress},
        RomCase{"LgplListsNoStandardModes",
                "probex",
                LgplVgaBios,
                {"3"},
                "",
                Recognized + NotListed("3h") + LgplHead + ListAddress},
        RomCase{"SeaBiosUnlistedMode",
                "probex",
                SeaBios,
                {"1FFh"},
                "",
                Recognized + NotListed("1FFh") + SeaBiosHead + ListAddress}),
    NameOf);

// SCRHUNT. With "BIOS support" asked (bit 2), SeaBIOS offers no graphics mode
// at all and the LGPL VGABios offers its 8-bit and planar modes; with
// "hardware" asked (bit 0) both offer the first mode of the size in list
// order.
std::string Asked(const std::string& reply) {
  return HardwareQuestion + reply + "\n";
}
std::string Found(const std::string& mode) {
  return Report + ("Found bios mode " + mode + "h.\n");
}
const std::string NotFound = std::string(Report) + "Couldn't find VESA mode.\n";
const std::string AdviceHardware =
    "\n"
    "  If you haven't already tried, perhaps you should look for a mode\n"
    "supported in hardware.\n";

INSTANTIATE_TEST_SUITE_P(
    Scrhunt, RomTranscript,
    testing::Values(
        RomCase{"SeaBios18Bios",
                "scrhunt",
                SeaBios,
                {"18"},
                "0\n",
                Asked("0") + NotFound + AdviceHardware},
        RomCase{"SeaBios18Hardware", "scrhunt", SeaBios, {"18"}, "1\n", Asked("1") + Found("105")},
        RomCase{"SeaBios14Hardware", "scrhunt", SeaBios, {"14"}, "1\n", Asked("1") + Found("101")},
        // 102h (800 x 600, 16 colours) comes first in the list but has the
        // wrong colours; 103h follows.
        RomCase{"SeaBios16Hardware", "scrhunt", SeaBios, {"16"}, "1\n", Asked("1") + Found("103")},
        RomCase{"SeaBios15", "scrhunt", SeaBios, {"15"}, "", NotFound},
        RomCase{"SeaBios20Bios",
                "scrhunt",
                SeaBios,
                {"20"},
                "0\n",
                Asked("0") + NotFound + AdviceHardware},
        RomCase{"Lgpl18Bios", "scrhunt", LgplVgaBios, {"18"}, "0\n", Asked("0") + Found("105")},
        RomCase{"Lgpl18Hardware", "scrhunt", LgplVgaBios, {"18"}, "1\n", Asked("1") + Found("105")},
        RomCase{"Lgpl20Bios", "scrhunt", LgplVgaBios, {"20"}, "0\n", Asked("0") + Found("107")},
        RomCase{"Lgpl15", "scrhunt", LgplVgaBios, {"15"}, "", Found("102")},
        RomCase{"Lgpl17", "scrhunt", LgplVgaBios, {"17"}, "", Found("104")},
        RomCase{"Lgpl19", "scrhunt", LgplVgaBios, {"19"}, "", Found("106")}),
    NameOf);

// ORVA: neither ROM has the Video7 extension.
INSTANTIATE_TEST_SUITE_P(
    Orva, RomTranscript,
    testing::Values(
        RomCase{"SeaBios", "orva", SeaBios, {}, "", "\fYou don't have a ORVA/Video7 system.\n"},
        RomCase{"LgplWithMode",
                "orva",
                LgplVgaBios,
                {"66h"},
                "",
                "\fYou don't have a ORVA/Video7 system.\n"}),
    NameOf);

// A bad ROM file, or a ROM that does not come back: one line, exit code 2.
TEST(RomMachineStops, WithOneLineAndExitCodeTwo) {
  std::vector<uint8_t> badSum =
      handmade_rom::Image(handmade_rom::HooksVideo, handmade_rom::Answers);
  badSum[10] ^= 0x80;
  handmade_rom::TemporaryFile badImage(badSum);
  handmade_rom::TemporaryFile loops(
      handmade_rom::Image(handmade_rom::HooksVideo, handmade_rom::Loops));
  // A named pipe blocks whoever opens it until something writes to it.
  std::string fifo = ProcessTempPath("rom-fifo");
  std::remove(fifo.c_str());
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  handmade_rom::TemporaryFile signatureOnly({0x55, 0xAA});
  struct Case {
    std::string machine;
    std::string err;
  };
  for (const Case& c : {
           Case{"rom:" + fifo, "pcsim: video ROM " + fifo + ": is not a regular file\n"},
           Case{fifo, "pcsim: machine profile " + fifo + ": is not a regular file\n"},
           Case{"rom:" + signatureOnly.Path(),
                "pcsim: video ROM " + signatureOnly.Path() +
                    ": the file has only 2 bytes, too few for an option ROM's signature and size "
                    "byte\n"},
           // Control characters in the path never reach the terminal.
           Case{"rom:/nonexistent/a\nb\x1b[2J.bin",
                "pcsim: video ROM /nonexistent/a\\u000ab\\u001b[2J.bin: cannot be read (No such "
                "file or directory)\n"},
           Case{"rom:/" + std::string(300, 'x'), "pcsim: video ROM /" + std::string(199, 'x') +
                                                     "...: cannot be read (File name too long)\n"},
           Case{"rom:/nonexistent/vga.bin",
                "pcsim: video ROM /nonexistent/vga.bin: cannot be read (No such file or "
                "directory)\n"},
           Case{"rom:" + badImage.Path(), "pcsim: video ROM " + badImage.Path() +
                                              ": its checksum is wrong (the bytes sum to 80h, not "
                                              "00h)\n"},
           Case{"rom:" + loops.Path(),
                "pcsim: the video ROM stopped in INT 10h AX=4F00h: loops on one instruction for "
                "ever, at C000:0040\n"},
       }) {
    SCOPED_TRACE(c.machine);
    ProgramResult result = Launch({"probex", {}, c.machine, "", false});
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, c.err);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_FALSE(result.timedOut);
  }
  std::remove(fifo.c_str());
}

// Hostile ROMs of a few bytes: divisions the emulator would take down the
// whole program with (a host signal), loops that rewrite the counter a
// budget could be read from, one instruction that repeats four thousand
// million times, prefixes without end, and calls that each stay under their
// own budget. Each ends with one line naming the call and the address, and
// exit code 2, whether in the initialisation or in a call.
struct HostileCase {
  const char* name;
  std::vector<uint8_t> init;     // {} for handmade_rom::HooksVideo
  std::vector<uint8_t> handler;  // at C000:0040
  const char* program;
  std::vector<std::string> args;
  // The line after "pcsim: ", with {ROM} for the file; for a loop, the
  // addresses the budget may run out at, each completing the line.
  std::string line;
  std::vector<std::string> addresses = {""};
  friend void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }
};

std::vector<uint8_t> Returning(std::vector<uint8_t> bytes) {
  bytes.push_back(0xCB);  // retf
  return bytes;
}

// aam 0; mov ax,004Fh; iret
const std::vector<uint8_t> AamZero = {0xD4, 0x00, 0xB8, 0x4F, 0x00, 0xCF};
// mov dx,8000h; xor ax,ax; mov cx,FFFFh; idiv cx; iret
const std::vector<uint8_t> IdivWord = {0xBA, 0x00, 0x80, 0x31, 0xC0, 0xB9,
                                       0xFF, 0xFF, 0xF7, 0xF9, 0xCF};
// mov edx,80000000h; xor eax,eax; mov ecx,FFFFFFFFh; idiv ecx; iret
const std::vector<uint8_t> IdivDword = {0x66, 0xBA, 0x00, 0x00, 0x00, 0x80, 0x66, 0x31, 0xC0, 0x66,
                                        0xB9, 0xFF, 0xFF, 0xFF, 0xFF, 0x66, 0xF7, 0xF9, 0xCF};
std::vector<uint8_t> WithoutIret(const std::vector<uint8_t>& handler) {
  return std::vector<uint8_t>(handler.begin(), handler.end() - 1);
}
// Fifteen ES prefixes before inc ax: an instruction longer than 15 bytes.
std::vector<uint8_t> EndlessPrefixes() {
  std::vector<uint8_t> bytes;
  for (int i = 0; i < 15; ++i) bytes.push_back(0x26);
  bytes.push_back(0x40);
  bytes.push_back(0xCF);
  return bytes;
}
// 4F00h: "VESA", version 2.0 and a mode list at 9000:0000, where memory
// holds zeros and no FFFFh; every other call has the adapter clear a
// 1600 x 1200 x 32 frame four times (7,680,000 bytes, 1,920,000 steps each:
// 7.7 million, under a call's budget), leaves it off and returns.
//   cmp ax,4F00h; jne 63h; mov es:[di],"VE"; mov es:[di+2],"SA";
//   mov es:[di+4],0200h; mov es:[di+0Eh],0; mov es:[di+10h],9000h; iret
//   63h: mov dx,1CEh; XRES (1) = 1600, YRES (2) = 1200, BPP (3) = 32;
//   select ENABLE (4); inc dx; mov cx,4
//   8Ch: mov ax,1; out dx,ax (enabled, cleared); 90h: xor ax,ax; out dx,ax;
//   loop 8Ch; iret
const std::vector<uint8_t> SlowModeInformation = {
    0x3D, 0x00, 0x4F, 0x75, 0x1E, 0x26, 0xC7, 0x05, 0x56, 0x45, 0x26, 0xC7, 0x45, 0x02, 0x53,
    0x41, 0x26, 0xC7, 0x45, 0x04, 0x00, 0x02, 0x26, 0xC7, 0x45, 0x0E, 0x00, 0x00, 0x26, 0xC7,
    0x45, 0x10, 0x00, 0x90, 0xCF, 0xBA, 0xCE, 0x01, 0xB8, 0x01, 0x00, 0xEF, 0x42, 0xB8, 0x40,
    0x06, 0xEF, 0x4A, 0xB8, 0x02, 0x00, 0xEF, 0x42, 0xB8, 0xB0, 0x04, 0xEF, 0x4A, 0xB8, 0x03,
    0x00, 0xEF, 0x42, 0xB8, 0x20, 0x00, 0xEF, 0x4A, 0xB8, 0x04, 0x00, 0xEF, 0x42, 0xB9, 0x04,
    0x00, 0xB8, 0x01, 0x00, 0xEF, 0x31, 0xC0, 0xEF, 0xE2, 0xF7, 0xCF};

// The same 4F00h; every other call switches the display interface to
// 1600 x 1200 at 32 and 16 bits per pixel by turns (a counter at 0:04F0, as
// the ROM's own segment is read-only after the boot), memory kept: a new
// frame on every call, which the display copies whole.
//   63h: inc byte ss:[04F0h]; mov dx,1CEh; ENABLE (4) = 0; XRES (1) = 1600;
//   YRES (2) = 1200; BPP (3) = 32, or 16 when the counter is odd;
//   ENABLE = C1h (enabled, linear, memory kept); iret
const std::vector<uint8_t> NewFrameEveryCall = {
    0x3D, 0x00, 0x4F, 0x75, 0x1E, 0x26, 0xC7, 0x05, 0x56, 0x45, 0x26, 0xC7, 0x45, 0x02, 0x53,
    0x41, 0x26, 0xC7, 0x45, 0x04, 0x00, 0x02, 0x26, 0xC7, 0x45, 0x0E, 0x00, 0x00, 0x26, 0xC7,
    0x45, 0x10, 0x00, 0x90, 0xCF, 0x36, 0xFE, 0x06, 0xF0, 0x04, 0xBA, 0xCE, 0x01, 0xB8, 0x04,
    0x00, 0xEF, 0x42, 0x31, 0xC0, 0xEF, 0x4A, 0xB8, 0x01, 0x00, 0xEF, 0x42, 0xB8, 0x40, 0x06,
    0xEF, 0x4A, 0xB8, 0x02, 0x00, 0xEF, 0x42, 0xB8, 0xB0, 0x04, 0xEF, 0x4A, 0xB8, 0x03, 0x00,
    0xEF, 0x42, 0xB8, 0x20, 0x00, 0x36, 0xF6, 0x06, 0xF0, 0x04, 0x01, 0x74, 0x02, 0xB0, 0x10,
    0xEF, 0x4A, 0xB8, 0x04, 0x00, 0xEF, 0x42, 0xB8, 0xC1, 0x00, 0xEF, 0xCF};

// Every call programs the display interface to 16000 x 12000 x 8, fills
// the ISA VGA's 8 MiB of video memory with 01h through its frame buffer
// and sets the virtual width to 1, so that each row begins a byte after
// the last: 192 million lit pixels in 8 MiB, each of them a step to show.
//   mov dx,1CEh; ENABLE (4) = 0; XRES (1) = 16000; YRES (2) = 12000;
//   BPP (3) = 8; ENABLE = 41h (enabled, linear); xor ax,ax; mov es,ax;
//   mov edi,E0000000h; mov ecx,200000h; mov eax,01010101h; a32 rep stosd;
//   mov dx,1CEh; VIRT_WIDTH (6) = 1; iret
const std::vector<uint8_t> BigOverlappingFrame = {
    0xBA, 0xCE, 0x01, 0xB8, 0x04, 0x00, 0xEF, 0x42, 0x31, 0xC0, 0xEF, 0x4A, 0xB8, 0x01, 0x00,
    0xEF, 0x42, 0xB8, 0x80, 0x3E, 0xEF, 0x4A, 0xB8, 0x02, 0x00, 0xEF, 0x42, 0xB8, 0xE0, 0x2E,
    0xEF, 0x4A, 0xB8, 0x03, 0x00, 0xEF, 0x42, 0xB8, 0x08, 0x00, 0xEF, 0x4A, 0xB8, 0x04, 0x00,
    0xEF, 0x42, 0xB8, 0x41, 0x00, 0xEF, 0x31, 0xC0, 0x8E, 0xC0, 0x66, 0xBF, 0x00, 0x00, 0x00,
    0xE0, 0x66, 0xB9, 0x00, 0x00, 0x20, 0x00, 0x66, 0xB8, 0x01, 0x01, 0x01, 0x01, 0x67, 0x66,
    0xF3, 0xAB, 0xBA, 0xCE, 0x01, 0xB8, 0x06, 0x00, 0xEF, 0x42, 0xB8, 0x01, 0x00, 0xEF, 0xCF};

const std::string InCall = "the video ROM stopped in INT 10h AX=4F00h: ";
const std::string InInit = "video ROM {ROM}: its initialisation (C000:0003) stopped: ";
const std::string CallSpent = "did not return within 10000000 steps, at C000:00";

class HostileRom : public testing::TestWithParam<HostileCase> {};

TEST_P(HostileRom, StopsWithOneLineAndExitCodeTwo) {
  const HostileCase& c = GetParam();
  handmade_rom::TemporaryFile rom(
      handmade_rom::Image(c.init.empty() ? handmade_rom::HooksVideo : c.init, c.handler));
  ProgramResult result = Launch({c.program, c.args, "rom:" + rom.Path(), "", false});
  std::string line = c.line;
  std::size_t file = line.find("{ROM}");
  if (file != std::string::npos) line.replace(file, 5, rom.Path());
  bool expected = false;
  for (const std::string& address : c.addresses) {
    expected = expected || result.err == "pcsim: " + line + address + "\n";
  }
  EXPECT_TRUE(expected) << "standard error: " << result.err << "expected: pcsim: " << line << "("
                        << testing::PrintToString(c.addresses) << ")";
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_FALSE(result.timedOut);
}

INSTANTIATE_TEST_SUITE_P(
    Issue, HostileRom,
    testing::Values(
        HostileCase{"AamZero", {}, AamZero, "probex", {}, InCall + "a divide error at C000:0040"},
        HostileCase{"IdivWord", {}, IdivWord, "probex", {}, InCall + "a divide error at C000:0048"},
        HostileCase{
            "IdivDword", {}, IdivDword, "probex", {}, InCall + "a divide error at C000:004F"},
        HostileCase{"AamZeroInInit",
                    Returning(WithoutIret(AamZero)),
                    handmade_rom::Answers,
                    "probex",
                    {},
                    InInit + "a divide error at C000:0003"},
        HostileCase{"IdivWordInInit",
                    Returning(WithoutIret(IdivWord)),
                    handmade_rom::Answers,
                    "probex",
                    {},
                    InInit + "a divide error at C000:000B"},
        HostileCase{"IdivDwordInInit",
                    Returning(WithoutIret(IdivDword)),
                    handmade_rom::Answers,
                    "probex",
                    {},
                    InInit + "a divide error at C000:0012"},
        // mov ecx,10h; xor eax,eax; xor edx,edx; wrmsr; jmp back
        HostileCase{"WrmsrToTheTimeStampCounter",
                    handmade_rom::HooksVideoPastTheBootMode(),
                    {0x66, 0xB9, 0x10, 0x00, 0x00, 0x00, 0x66, 0x31, 0xC0, 0x66, 0x31, 0xD2, 0x0F,
                     0x30, 0xEB, 0xF0},
                    "probex",
                    {},
                    InCall + CallSpent,
                    {"40", "46", "49", "4C", "4E"}},
        // mov ecx,FFFFFFFFh; a32 rep lodsb: stopped before it starts
        HostileCase{"RepeatedFourThousandMillionTimes",
                    {},
                    {0x66, 0xB9, 0xFF, 0xFF, 0xFF, 0xFF, 0x67, 0xF3, 0xAC, 0xCF},
                    "probex",
                    {},
                    InCall + CallSpent + "46"},
        // mov ecx,100000h; a32 rep lodsb; jmp back
        HostileCase{"RepeatedInALoop",
                    handmade_rom::HooksVideoPastTheBootMode(),
                    {0x66, 0xB9, 0x00, 0x00, 0x10, 0x00, 0x67, 0xF3, 0xAC, 0xEB, 0xF5},
                    "probex",
                    {},
                    InCall + CallSpent,
                    {"40", "46", "49"}},
        HostileCase{"EndlessPrefixes",
                    {},
                    EndlessPrefixes(),
                    "probex",
                    {},
                    InCall + "a general protection fault at C000:0040"},
        // SCRHUNT 15 asks 4F01h about each entry of a list without end.
        HostileCase{"EveryCallUnderItsBudget",
                    {},
                    SlowModeInformation,
                    "scrhunt",
                    {"15"},
                    "the video ROM stopped in INT 10h AX=4F01h: the 100000000 steps in the video "
                    "ROM allowed between two keys are spent, at C000:0090"},
        // The frame is charged before the display takes it: the boot's
        // mode 3 stops, or without it the program's first call, whose
        // frame spends the run's budget too.
        HostileCase{"FrameBeyondTheBootsBudget",
                    {},
                    BigOverlappingFrame,
                    "probex",
                    {},
                    "video ROM {ROM}: INT 10h AX=0003h from the system BIOS stopped: did not "
                    "return within 120000000 steps, at C000:0040"},
        HostileCase{"FrameBeyondACallsBudget",
                    handmade_rom::HooksVideoPastTheBootMode(),
                    BigOverlappingFrame,
                    "probex",
                    {},
                    InCall + "the 100000000 steps in the video ROM allowed between two keys are "
                             "spent, at C000:0030"},
        // Each new frame is charged: the call that spends the run's budget
        // stops, named by where it began.
        HostileCase{"NewFrameEveryCall",
                    {},
                    NewFrameEveryCall,
                    "scrhunt",
                    {"15"},
                    "the video ROM stopped in INT 10h AX=4F01h: the 100000000 steps in the video "
                    "ROM allowed between two keys are spent, at C000:0040"}),
    [](const testing::TestParamInfo<HostileCase>& info) { return info.param.name; });

// A ROM whose VBE answers name UNIVBE, with one mode of 800 x 600 and 16
// colours for SCRHUNT to show, and whose every other call reads 9,000,000
// bytes (just under a call's budget): after the first key of the
// confirmation the program spends seconds in the ROM before the run's
// budget stops it.
//   40h: cmp ax,4F00h; je 55h; cmp ax,4F01h; je 7Fh;
//   4Ah: mov ecx,9000000; a32 rep lodsb; iret
//   55h: "VESA", version 2.0, OEM string C000:0100, mode list C000:0120; iret
//   7Fh: attributes 0002h, 800 x 600, 4 bits per pixel; iret
std::vector<uint8_t> SlowUnivbe() {
  std::vector<uint8_t> handler = {
      0x3D, 0x00, 0x4F, 0x74, 0x10, 0x3D, 0x01, 0x4F, 0x74, 0x35, 0x66, 0xB9, 0x40, 0x54, 0x89,
      0x00, 0x67, 0xF3, 0xAC, 0xCF, 0x90, 0x26, 0xC7, 0x05, 0x56, 0x45, 0x26, 0xC7, 0x45, 0x02,
      0x53, 0x41, 0x26, 0xC7, 0x45, 0x04, 0x00, 0x02, 0x26, 0xC7, 0x45, 0x06, 0x00, 0x01, 0x26,
      0xC7, 0x45, 0x08, 0x00, 0xC0, 0x26, 0xC7, 0x45, 0x0E, 0x20, 0x01, 0x26, 0xC7, 0x45, 0x10,
      0x00, 0xC0, 0xCF, 0x26, 0xC7, 0x05, 0x02, 0x00, 0x26, 0xC7, 0x45, 0x12, 0x20, 0x03, 0x26,
      0xC7, 0x45, 0x14, 0x58, 0x02, 0x26, 0xC6, 0x45, 0x19, 0x04, 0xCF};
  handler.resize(0x124 - handmade_rom::HandlerAt, 0);
  const std::string oem = "UNIVERSAL VESA";
  std::copy(oem.begin(), oem.end(), handler.begin() + (0x100 - handmade_rom::HandlerAt));
  const uint8_t list[] = {0x05, 0x01, 0xFF, 0xFF};
  std::copy(std::begin(list), std::end(list), handler.begin() + (0x120 - handmade_rom::HandlerAt));
  return handler;
}

// Ctrl-C while the ROM works ends the program as at a question, the
// terminal restored; left alone the same run stops at the run's budget.
TEST(RomMachineTerminal, ControlCEndsALongCall) {
  handmade_rom::TemporaryFile rom(handmade_rom::Image(handmade_rom::HooksVideo, SlowUnivbe()));
  TerminalRun run("scrhunt", "15", "rom:" + rom.Path());
  ASSERT_TRUE(run.Started());
  ASSERT_TRUE(run.AwaitRawKeys());  // the key that starts the confirmation
  run.Type("\r");
  ASSERT_TRUE(run.AwaitSignalKeys());  // taken: the ROM shows the mode
  run.Type("\x03");
  int status = run.AwaitEnd();
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT) << status;
  EXPECT_TRUE(run.SettingsAsBefore());

  TerminalRun alone("scrhunt", "15", "rom:" + rom.Path());
  ASSERT_TRUE(alone.AwaitRawKeys());
  alone.Type("\r");
  status = alone.AwaitEnd();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << status;
  EXPECT_NE(
      alone.Shown().find("the 100000000 steps in the video ROM allowed between two keys are spent"),
      std::string::npos);
}

// A ROM whose VBE answers name UNIVBE, with one mode of 800 x 600 and 16
// colours, whose mode set shows 16000 x `height` x 8 with the virtual
// width 1 (each row a byte after the last) over the first 64K of video
// memory filled with 01h, and whose mode 3 turns the display interface off.
//   40h: test ah,ah; jz 54h; 4F00h: je 60h; 4F01h: je 8Dh; 4F02h: je A7h; iret
//   54h: ENABLE (4) = 0; iret
//   60h: "VESA", version 2.0, OEM string C000:0100, mode list C000:0120;
//   mov ax,004Fh; iret
//   8Dh: attributes 0002h, 800 x 600, 4 bits per pixel; mov ax,004Fh; iret
//   A7h: XRES = 16000; YRES = height; BPP = 8; ENABLE = 41h; push es;
//   push di; es:edi = 0:E0000000h; mov ecx,4000h; mov eax,01010101h;
//   a32 rep stosd; pop di; pop es; VIRT_WIDTH = 1; mov ax,004Fh; iret
std::vector<uint8_t> UnivbeWithOverlappingFrame(uint16_t height) {
  std::vector<uint8_t> handler = {
      0x84, 0xE4, 0x74, 0x10, 0x3D, 0x00, 0x4F, 0x74, 0x17, 0x3D, 0x01, 0x4F, 0x74, 0x3F, 0x3D,
      0x02, 0x4F, 0x74, 0x54, 0xCF, 0xBA, 0xCE, 0x01, 0xB8, 0x04, 0x00, 0xEF, 0x42, 0x31, 0xC0,
      0xEF, 0xCF, 0x26, 0xC7, 0x05, 0x56, 0x45, 0x26, 0xC7, 0x45, 0x02, 0x53, 0x41, 0x26, 0xC7,
      0x45, 0x04, 0x00, 0x02, 0x26, 0xC7, 0x45, 0x06, 0x00, 0x01, 0x26, 0xC7, 0x45, 0x08, 0x00,
      0xC0, 0x26, 0xC7, 0x45, 0x0E, 0x20, 0x01, 0x26, 0xC7, 0x45, 0x10, 0x00, 0xC0, 0xB8, 0x4F,
      0x00, 0xCF, 0x26, 0xC7, 0x05, 0x02, 0x00, 0x26, 0xC7, 0x45, 0x12, 0x20, 0x03, 0x26, 0xC7,
      0x45, 0x14, 0x58, 0x02, 0x26, 0xC6, 0x45, 0x19, 0x04, 0xB8, 0x4F, 0x00, 0xCF, 0xBA, 0xCE,
      0x01, 0xB8, 0x01, 0x00, 0xEF, 0x42, 0xB8, 0x80, 0x3E, 0xEF, 0x4A, 0xB8, 0x02, 0x00, 0xEF,
      0x42, 0xB8, 0x58, 0x1B, 0xEF, 0x4A, 0xB8, 0x03, 0x00, 0xEF, 0x42, 0xB8, 0x08, 0x00, 0xEF,
      0x4A, 0xB8, 0x04, 0x00, 0xEF, 0x42, 0xB8, 0x41, 0x00, 0xEF, 0x06, 0x57, 0x31, 0xC0, 0x8E,
      0xC0, 0x66, 0xBF, 0x00, 0x00, 0x00, 0xE0, 0x66, 0xB9, 0x00, 0x40, 0x00, 0x00, 0x66, 0xB8,
      0x01, 0x01, 0x01, 0x01, 0x67, 0x66, 0xF3, 0xAB, 0x5F, 0x07, 0xBA, 0xCE, 0x01, 0xB8, 0x06,
      0x00, 0xEF, 0x42, 0xB8, 0x01, 0x00, 0xEF, 0xB8, 0x4F, 0x00, 0xCF};
  constexpr std::size_t HeightAt = 0xBA - handmade_rom::HandlerAt;
  handler[HeightAt] = static_cast<uint8_t>(height);
  handler[HeightAt + 1] = static_cast<uint8_t>(height >> 8);
  handler.resize(0x124 - handmade_rom::HandlerAt, 0);
  const std::string oem = "UNIVERSAL VESA";
  std::copy(oem.begin(), oem.end(), handler.begin() + (0x100 - handmade_rom::HandlerAt));
  const uint8_t list[] = {0x05, 0x01, 0xFF, 0xFF};
  std::copy(std::begin(list), std::end(list), handler.begin() + (0x120 - handmade_rom::HandlerAt));
  return handler;
}

std::string Repeated(const std::string& cell, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += cell;
  return text;
}

// 16000 x 7000 at a byte a pixel costs 112 million steps to show, within
// the mode set's budget: every pixel is lit, so the picture is full blocks
// across the window at its proportions, 160 quarters (100 pixels each)
// across and 7000 / 100 = 35 down at 80 x 24: 17 rows and one of upper
// halves, between 2 blank lines and 3; at 60 x 20 after a resize, 120
// quarters and 26 down (7000 / 133.3 = 26.25): 13 rows between 3 blank
// lines and 3. The status line is shortened to fit each. Shown from video memory as it lies, the
// frame takes no more memory than the machine has, well under a limit that a copy of its pixels
// would pass many times over.
TEST(RomMachineTerminal, PicturesAHugeFrameOfOverlappingRowsAndAgainAfterAResize) {
  handmade_rom::TemporaryFile rom(
      handmade_rom::Image(handmade_rom::HooksVideo, UnivbeWithOverlappingFrame(7000)));
  TerminalSetting setting;
  setting.program = "scrhunt";
  setting.args = {"15"};
  setting.machine = "rom:" + rom.Path();
  setting.environment = {{"LC_ALL", "C.UTF-8"}, {"TERM", "xterm"}, {"NO_COLOR", "1"}};
  setting.addressSpaceBytes = 1ull << 30;
  TerminalRun run(setting);
  ASSERT_TRUE(run.Started());
  ASSERT_TRUE(run.AwaitRawKeys());  // the key that starts the confirmation
  std::size_t before = run.Shown().size();
  run.Type("\r");
  const std::string clear = "\x1b[0m\x1b[2J\x1b[H";
  ASSERT_TRUE(run.AwaitOutput(clear + Repeated("\r\r\n", 2) +
                                  Repeated(Repeated("█", 80) + "\r\r\n", 17) + Repeated("▀", 80) +
                                  "\r\r\n" + Repeated("\r\r\n", 3) +
                                  "105h 16000x7000 256 colours | Y = box, N = no box, Esc = quit",
                              before))
      << run.Shown().substr(before);
  before = run.Shown().size();
  run.Resize(60, 20);
  ASSERT_TRUE(run.AwaitOutput(
      clear + Repeated("\r\r\n", 3) + Repeated(Repeated("█", 60) + "\r\r\n", 13) +
          Repeated("\r\r\n", 3) + "105h 16000x7000 | Y = box, N = no box, Esc = quit",
      before))
      << run.Shown().substr(before);
  run.Type("n");
  int status = run.AwaitEnd();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_NE(run.Shown().find("Couldn't find VESA mode."), std::string::npos);
}

// At 16000 x 12000 the same mode set's frame would cost 192 million steps:
// the mode set stops before the display takes it.
TEST(HostileRomModeSet, StopsBeforeTheDisplayTakesAFrameBeyondItsBudget) {
  handmade_rom::TemporaryFile rom(
      handmade_rom::Image(handmade_rom::HooksVideo, UnivbeWithOverlappingFrame(12000)));
  ProgramResult result = Launch({"scrhunt", {"15"}, "rom:" + rom.Path(), "\r", false});
  EXPECT_EQ(result.err,
            "pcsim: the video ROM stopped in INT 10h AX=4F02h: did not return within 120000000 "
            "steps, at C000:0040\n");
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_FALSE(result.timedOut);
}

// The trace shows the ports each call used and the ROM's debug output.
TEST(RomMachineTrace, ShowsPortsAndDebugOutput) {
  ProgramResult result = Launch({"probex", {}, SeaBios, "", true});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_NE(result.err.find("pcsim: rom debug: Start SeaVGABIOS"), std::string::npos);
  EXPECT_NE(result.err.find("pcsim: rom initialisation: ports 01CE("), std::string::npos);
  EXPECT_NE(result.err.find(" 0402(in 0, out "), std::string::npos);
  EXPECT_NE(result.err.find("pcsim: rom INT 10h AX=4F00h: ports "), std::string::npos);
  EXPECT_EQ(TraceLines(result.err).size(), 1u);
  result = Launch({"probex", {}, LgplVgaBios, "", true});
  EXPECT_NE(result.err.find("pcsim: rom debug: VBE Bios $Id: vbe.c 292"), std::string::npos);
  EXPECT_NE(result.err.find(" 0500(in 0, out "), std::string::npos);
}

// Registers the ROM machine has no model of, used by a handler that every
// INT 10h runs (the system BIOS's mode 3 and ORVA's 6F00h): one line at
// the end names them, eight at most; the trace lists each call's.
TEST(RomMachineHardware, SaysWhatItDoesNotModel) {
  // mov dx,3C4h; mov al,INDEX; out dx,al; inc dx; out dx,al; iret
  auto sequencer = [](uint8_t index) {
    return std::vector<uint8_t>{0xBA, 0xC4, 0x03, 0xB0, index, 0xEE, 0x42, 0xEE, 0xCF};
  };
  // Sequencer registers 0Ah-14h written, then port 3BFh read:
  //   mov dx,3C4h; mov al,0Ah; L: out dx,al; inc dx; out dx,al; dec dx;
  //   inc al; cmp al,15h; jne L; mov dx,3BFh; in al,dx; iret
  const std::vector<uint8_t> many = {0xBA, 0xC4, 0x03, 0xB0, 0x0A, 0xEE, 0x42, 0xEE, 0x4A, 0xFE,
                                     0xC0, 0x3C, 0x15, 0x75, 0xF6, 0xBA, 0xBF, 0x03, 0xEC, 0xCF};
  // Sequencer register 0Bh read: mov dx,3C4h; mov al,0Bh; out dx,al; inc dx; in al,dx; iret
  const std::vector<uint8_t> read = {0xBA, 0xC4, 0x03, 0xB0, 0x0B, 0xEE, 0x42, 0xEC, 0xCF};
  // The display interface's index 0Bh, one past VIDEO_MEMORY_64K:
  //   mov dx,1CEh; mov ax,000Bh; out dx,ax; inc dx; out dx,ax; iret
  const std::vector<uint8_t> dispi = {0xBA, 0xCE, 0x01, 0xB8, 0x0B, 0x00, 0xEF, 0x42, 0xEF, 0xCF};
  const std::string line = "pcsim: this ROM used hardware the ROM machine does not model: ";
  const std::string tail = "; its answers may differ from the card's\n";
  struct Case {
    const char* what;
    std::vector<uint8_t> handler;
    std::string err;
    std::string traced;  // a line the trace has for ORVA's call
  };
  const Case cases[] = {
      {"a register of the VGA's", sequencer(0x04), "", ""},
      {"a sequencer index past the VGA's", sequencer(0x0A), line + "port 3C4h index 0Ah" + tail,
       "pcsim: rom INT 10h AX=6F00h: not modelled: port 3C4h index 0Ah (in 0, out 1)\n"},
      {"twelve of them", many,
       line +
           "port 3BFh, port 3C4h index 0Ah, port 3C4h index 0Bh, port 3C4h index 0Ch, port "
           "3C4h index 0Dh, port 3C4h index 0Eh, port 3C4h index 0Fh, port 3C4h index 10h, and 4 "
           "more" +
           tail,
       "pcsim: rom INT 10h AX=6F00h: not modelled: port 3BFh (in 1, out 0), port 3C4h index 0Ah "
       "(in 0, out 1), "},
      {"one read", read, line + "port 3C4h index 0Bh" + tail,
       "pcsim: rom INT 10h AX=6F00h: not modelled: port 3C4h index 0Bh (in 1, out 0)\n"},
      {"the display interface", dispi, line + "port 1CEh index 0Bh" + tail,
       "pcsim: rom INT 10h AX=6F00h: not modelled: port 1CEh index 0Bh (in 0, out 1)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    handmade_rom::TemporaryFile rom(handmade_rom::Image(handmade_rom::HooksVideo, c.handler));
    ProgramResult result = Launch({"orva", {}, "rom:" + rom.Path(), "", false});
    EXPECT_EQ(result.out, "\fYou don't have a ORVA/Video7 system.\r\n");
    EXPECT_EQ(result.err, c.err);
    EXPECT_EQ(result.exitCode, 0);
    if (c.traced.empty()) continue;
    ProgramResult traced = Launch({"orva", {}, "rom:" + rom.Path(), "", true});
    EXPECT_NE(traced.err.find(c.traced), std::string::npos) << traced.err;
    EXPECT_NE(traced.err.find(c.err), std::string::npos);
  }
}

}  // namespace

namespace {

// VIDCAP on each ROM writes a profile on which every program prints what
// it prints on the ROM itself, byte for byte: the mode list's address in
// the caller's block (mode_list_buffer_offset) included.
TEST(RomCapture, EveryProgramPrintsTheSameOnTheCapture) {
  struct Args {
    const char* program;
    std::vector<std::string> args;
    std::string keys;
  };
  std::vector<Args> runs = {{"probex", {}, ""}, {"orva", {}, ""}, {"orva", {"66h"}, ""}};
  for (const char* mode : {"100h", "101h", "102h", "105h", "10Dh", "112h", "11Fh", "146h", "18Ch",
                           "195h", "3", "13", "6A", "FFFF", "0X101"}) {
    runs.push_back({"probex", {mode}, ""});
  }
  // Both answers for the 256-colour numbers, which ask.
  for (int number = 13; number <= 26; ++number) {
    runs.push_back({"scrhunt", {std::to_string(number)}, "0\n"});
    if (number >= 14 && number <= 22 && number % 2 == 0) {
      runs.push_back({"scrhunt", {std::to_string(number)}, "1\n"});
    }
  }
  for (const std::string& rom : {SeaBios, LgplVgaBios}) {
    SCOPED_TRACE(rom);
    ProgramResult capture = Launch({"vidcap", {}, rom, "", false});
    ASSERT_EQ(capture.exitCode, 0) << capture.err;
    // A path with a "/" names a profile file.
    const TempFile profile("rom_test_capture.json", capture.out);
    const std::string& captured = profile.Path();
    for (const Args& run : runs) {
      SCOPED_TRACE(std::string(run.program) + (run.args.empty() ? "" : " " + run.args[0]) +
                   " keys " + run.keys);
      ProgramResult onRom = Launch({run.program, run.args, rom, run.keys, false});
      ProgramResult onCapture = Launch({run.program, run.args, captured, run.keys, false});
      EXPECT_EQ(onCapture.out, onRom.out);
      EXPECT_EQ(onCapture.err, onRom.err);
      EXPECT_EQ(onCapture.exitCode, onRom.exitCode);
      EXPECT_EQ(onRom.exitCode, 0);
      // The ROM the capture saved, run again: SeaBIOS's hooks no INT 10h a
      // second time and answers through the PC's vector. A few runs.
      if (run.program == std::string("orva") || (!run.args.empty() && run.args[0] != "101h" &&
                                                 run.args[0] != "18" && run.args[0] != "0X101")) {
        continue;
      }
      ProgramResult onSaved = Launch({run.program, run.args, "rom:" + captured, run.keys, false});
      EXPECT_EQ(onSaved.out, onRom.out);
      EXPECT_EQ(onSaved.err, onRom.err);
      EXPECT_EQ(onSaved.exitCode, 0);
    }
  }
}

// A capture's ROM as the PC left it: one that hooks no INT 10h when its
// initialisation runs again answers through the PC's INT 10h, or its INT
// 6Dh, when either lies in the ROM; one that no longer adds up runs, with
// a line that says so; DOSBox's stub, which traps out to DOSBox, is refused.
TEST(RomCapture, RunsTheSavedRomAsThePcLeftIt) {
  auto summed = [](std::vector<uint8_t> image) {
    image.back() = 0;
    unsigned sum = 0;
    for (uint8_t byte : image) sum += byte;
    image.back() = static_cast<uint8_t>(256 - sum % 256);
    return image;
  };
  // Hooks nothing; its handler at C000:0040 returns at once, so ORVA finds
  // no Video7 adapter.
  std::vector<uint8_t> rom =
      handmade_rom::Image(handmade_rom::ReturnsAtOnce, handmade_rom::Answers);
  std::vector<uint8_t> changed = rom;
  changed[0x100] = 0x01;  // data the ROM kept in its segment
  // Zeros at its entry, and DOSBox's callback 0005h at 0100h with a RETF.
  std::vector<uint8_t> stub(512, 0);
  const uint8_t stubBytes[] = {0x55, 0xAA, 0x01};
  const uint8_t callback[] = {0xFE, 0x38, 0x05, 0x00, 0xCB};
  std::copy(std::begin(stubBytes), std::end(stubBytes), stub.begin());
  std::copy(std::begin(callback), std::end(callback), stub.begin() + 0x100);
  stub = summed(stub);
  // The same bytes where an entry jumps to code: a ROM of its own.
  std::vector<uint8_t> notStub = stub;
  notStub[3] = 0xCB;
  notStub = summed(notStub);
  struct Case {
    const char* what;
    std::string capture;
    int exitCode;
    std::string err;  // @ for the capture's path
  };
  const std::string orva = "\fYou don't have a ORVA/Video7 system.\r\n";
  const std::string none = "pcsim: video ROM @: its initialisation installed no INT 10h handler";
  const Case cases[] = {
      {"the PC's INT 10h", handmade_rom::CaptureOf(rom, "C000:0040", "0000:0000"), 0, ""},
      {"INT 10h hooked by a TSR, the ROM's own at 6Dh",
       handmade_rom::CaptureOf(rom, "1234:0000", "C000:0040"), 0, ""},
      {"another form of the same address", handmade_rom::CaptureOf(rom, "C004:0000", "0000:0000"),
       0, ""},
      {"neither in the ROM", handmade_rom::CaptureOf(rom, "C020:0000", "F000:FF53"), 2,
       none + ", and the capture's INT 10h and INT 6Dh lie outside it\n"},
      {"no vectors", handmade_rom::CaptureOf(rom, "", ""), 2, none + "\n"},
      {"a checksum that no longer adds up",
       handmade_rom::CaptureOf(changed, "C000:0040", "0000:0000"), 0,
       "pcsim: the video ROM in @ does not add up (its bytes sum to 01h, not 00h), as a ROM that "
       "keeps data in its own segment leaves itself; it runs as captured\n"},
      {"DOSBox's stub", handmade_rom::CaptureOf(stub, "F000:1060", "0000:0000"), 2,
       "pcsim: video ROM @: it is DOSBox's own video BIOS, a stub whose calls trap out to DOSBox "
       "(FE 38h at C000:0100h), which no other machine can run; a capture's answers are what "
       "there is of it\n"},
      {"a profile without a ROM", R"({"vbe": null})", 2,
       "pcsim: machine profile @: it holds no video ROM (no video_rom: VIDCAP saves one from a PC "
       "whose ROM it finds at C000:0000)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TempFile capture("rom_test_saved.json", c.capture);
    ProgramResult result = Launch({"orva", {}, "rom:" + capture.Path(), "", false});
    std::string expected = c.err;
    for (std::size_t at = expected.find('@'); at != std::string::npos; at = expected.find('@'))
      expected.replace(at, 1, capture.Path());
    EXPECT_EQ(result.err, expected);
    EXPECT_EQ(result.exitCode, c.exitCode);
    if (c.exitCode == 0) {
      EXPECT_EQ(result.out, orva);
    }
  }
  // The trace says whose handler answers.
  const TempFile capture("rom_test_saved.json", handmade_rom::CaptureOf(rom, "C000:0040", ""));
  ProgramResult traced = Launch({"orva", {}, "rom:" + capture.Path(), "", true});
  EXPECT_NE(traced.err.find("pcsim: rom initialisation hooked no INT 10h; the PC's handler "
                            "C000:0040 answers it\n"),
            std::string::npos)
      << traced.err;
  // The stub's bytes after an entry of code are no stub, and that ROM's
  // fault is its own.
  const TempFile ownRom("rom_test_own.json", handmade_rom::CaptureOf(notStub, "", ""));
  ProgramResult own = Launch({"orva", {}, "rom:" + ownRom.Path(), "", false});
  EXPECT_EQ(own.err, "pcsim: video ROM " + ownRom.Path() +
                         ": its initialisation installed no INT 10h handler\n");
}

}  // namespace
