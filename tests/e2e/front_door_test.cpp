// What a person meets first on Linux: each program's --help and --version,
// and the pcsim command's list of built-in machines, their profiles and
// the check of a profile.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <list>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/run_program.h"
#include "support/handmade_rom.h"

namespace {

// The help and the pcsim command run on no machine.
[[maybe_unused]] const bool FrontDoorNotOnCapturesMark = NotOnCaptures("ProgramHelp.*:Pcsim*");

// Each name serves both as the program to run and as text the help and version must contain, so an
// entry has to be spelled exactly as the program spells itself.
const char* const Programs[] = {"scrhunt", "probex", "orva", "vidcap"};

// The built-in machines are the files of machines/, whatever they are.
std::vector<std::string> BuiltinNames() {
  std::vector<std::string> names;
  // A directory iterator gives its entries in no particular order, so the names are sorted below;
  // the test of `pcsim list` compares them in order and so also demands a sorted listing.
  for (const auto& entry : std::filesystem::directory_iterator(ZT_BUILTIN_MACHINES_DIR)) {
    if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The fields are positional: program, arguments, machine, typed keys, then whether interrupt calls
// are traced. No keys are given, so a pcsim command that waited for input would find none.
ProgramResult Pcsim(const std::vector<std::string>& args, const std::string& machine = "") {
  return RunAsGiven({"pcsim", args, machine, "", false});
}

// A profile file of the test's own, removed when the test program ends.
std::string ProfileFile(const std::string& name, const std::string& json) {
  // The list is static so that each TempFile, and with it the file, outlives the test that made
  // it: a returned path can be used in several later runs. A list also leaves its elements in
  // place as it grows, so no TempFile is moved or copied.
  static std::list<TempFile> files;
  return files.emplace_back(name, json).Path();
}

const std::string Copyright =
    "Copyright (c) 2026 the ZARDEX video utilities authors.\n"
    "Free software under the MIT licence (the LICENSE file of the sources).\n";

// A faulty machine and settings too: help must come before any machine
// starts, and before the settings are checked.
TEST(ProgramHelp, HelpAndVersionAloneAnswerBeforeAnyMachineStarts) {
  const std::vector<std::pair<std::string, std::string>> badSettings = {
      {"PCSIM_TRACE", "yes"}, {"PCSIM_PICTURE", "bogus"}, {"PCSIM_TSR", "nosuch"}};
  for (const char* program : Programs) {
    SCOPED_TRACE(program);
    std::string name = program;
    ProgramResult version = RunAsGiven({program, {"--version"}, "nosuch", "", false, badSettings});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, name + " (ZARDEX video utilities) 1.0\n" + Copyright);
    EXPECT_EQ(version.err, "");

    ProgramResult help = RunAsGiven({program, {"--help"}, "nosuch", "", false, badSettings});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.err, "");
    // rfind with position 0 can match at the very start only, so comparing its result with 0 is a
    // test for a prefix. The tests below use the same form wherever the rest of a text may vary.
    EXPECT_EQ(help.out.rfind("Usage: " + name + " ", 0), 0u) << help.out;
    // These are looked for anywhere in the help, one by one, so their order is not checked here.
    // The entry for exit code 5 spans two lines and has to be found as one piece.
    const std::vector<std::string> expectedLines = {
        "       " + name + " --help | --version\n",
        "  PCSIM_MACHINE      the simulated PC: a built-in machine (pcsim "
        "list), a\n",
        "  PCSIM_TRACE=1      one line on standard error for each interrupt "
        "call\n",
        "  PCSIM_TSR=univbe   a UNIVBE-like resident program on top of the video BIOS\n",
        "  0  the program ran to its end\n",
        "  5  standard output could not be written in full (a full disk, a closed\n"
        "     output, a broken pipe, a file-size limit): what it holds is incomplete\n",
        "The manual: man " + name + " (in the source tree: man -l docs/man/" + name + ".1).\n"};
    for (const std::string& line : expectedLines) {
      EXPECT_NE(help.out.find(line), std::string::npos) << line << "\n---\n" << help.out;
    }
    // Every line fits an 80-column terminal.
    std::istringstream lines(help.out);
    // getline drops the line feed, so the size is the text alone, and a line of exactly 80
    // characters still passes. The size counts bytes, which equals columns as long as the help is
    // plain ASCII.
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
  }
}

TEST(ProgramHelp, EachProgramNamesTheExitCodesItCanGive) {
  ProgramResult scrhunt = RunAsGiven({"scrhunt", {"--help"}, "", "", false});
  EXPECT_NE(scrhunt.out.find("  3  the input ended while"), std::string::npos);
  // The leading "incomplete" is the end of the text for code 5, which ties code 6 to the line
  // directly after it. Together with the comparison of positions below this fixes the order of the
  // three.
  EXPECT_NE(scrhunt.out.find("incomplete\n"
                             "  6  \"Overflow\": a number too large (scrhunt 40000)\n"),
            std::string::npos);
  // In order: 3, 5, 6.
  EXPECT_LT(scrhunt.out.find("  3  "), scrhunt.out.find("  5  "));
  EXPECT_NE(scrhunt.out.find("  130  Ctrl-C at a question"), std::string::npos);
  EXPECT_NE(scrhunt.out.find("  PCSIM_SCREENSHOTS  "), std::string::npos);
  // Only SCRHUNT draws on the terminal, so only it names what the terminal
  // changes.
  EXPECT_NE(scrhunt.out.find("  TERM               unset, empty or dumb: no escape sequences"),
            std::string::npos);
  EXPECT_NE(scrhunt.out.find("(Esc\nand a key within 50 ms is that key with Alt)"),
            std::string::npos);
  ProgramResult orva = RunAsGiven({"orva", {"--help"}, "", "", false});
  EXPECT_NE(orva.out.find("  6  \"Overflow\": a mode number above FFFFh\n"), std::string::npos);
  // The blanks on both sides make the pattern a row of the exit code list, so a digit 3 elsewhere
  // in the help does not count. The same holds for the 6 looked for in PROBEX's help.
  EXPECT_EQ(orva.out.find("  3  "), std::string::npos);
  ProgramResult probex = RunAsGiven({"probex", {"--help"}, "", "", false});
  EXPECT_EQ(probex.out.find("  6  "), std::string::npos);
  EXPECT_EQ(probex.out.find("PCSIM_SCREENSHOTS"), std::string::npos);
  EXPECT_EQ(probex.out.find("  TERM  "), std::string::npos);
}

// Only the exact word alone is taken: any other tail reaches the program
// as DOS would pass it, upper-cased by the program's own reading.
TEST(ProgramHelp, AnyOtherTailGoesToTheProgram) {
  // The arguments are joined with one blank and upper-cased to give the text shown: "--help" and
  // "x" become "--HELP X", to which PROBEX's message adds its "h.".
  struct Tail {
    std::vector<std::string> args;
    std::string shown;  // the mode text PROBEX names
  };
  const Tail tails[] = {
      {{"--help", "x"}, "--HELP X"},
      {{"--HELP"}, "--HELP"},
      {{"--version", "--help"}, "--VERSION --HELP"},
      {{"-help"}, "-HELP"},
  };
  for (const Tail& tail : tails) {
    SCOPED_TRACE(tail.shown);
    ProgramResult result = RunAsGiven({"probex", tail.args, "", "", false});
    // A mode text that makes no sense is still an ordinary run for PROBEX: it reports no support
    // and ends with 0.
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_NE(result.out.find("You don't appear to have any type of support for screen mode " +
                              tail.shown + "h.\r\n"),
              std::string::npos)
        << result.out;
  }
  // SCRHUNT reads "--help x" as the number 0 and asks for the mode.
  ProgramResult scrhunt = RunAsGiven({"scrhunt", {"--help", "x"}, "", "", false});
  // The run has no keys, so the question meets the end of the input at once, and that is exit code
  // 3. The prompt at the start of the output shows that no help was printed first.
  EXPECT_EQ(scrhunt.exitCode, 3);
  EXPECT_EQ(scrhunt.out.rfind("MODE INTEGER?", 0), 0u) << scrhunt.out;
}

// The columns of a line of `pcsim list`, split where two blanks or more
// part them.
std::vector<std::string> Columns(const std::string& line) {
  // Blanks are counted, not copied, and what they mean is settled at the next character: two or
  // more end the column, a single one is put back into it. So "video7  -  1024K VRAM, 6 modes"
  // gives three columns, the last with its inner blanks whole. Blanks at the end of a line are
  // dropped, since no character follows to settle them.
  std::vector<std::string> columns;
  std::string column;
  std::size_t blanks = 0;
  for (char c : line) {
    if (c == ' ') {
      ++blanks;
      continue;
    }
    if (blanks >= 2 && !column.empty()) {
      columns.push_back(column);
      column.clear();
    } else if (blanks == 1) {
      column += ' ';
    }
    blanks = 0;
    column += c;
  }
  // The last column has no blanks after it that would close it, so it is added here; an empty line
  // gives no column at all.
  if (!column.empty()) columns.push_back(column);
  return columns;
}

TEST(PcsimList, NamesEveryBuiltinMachineOnALineOfItsOwn) {
  ProgramResult list = Pcsim({"list"});
  ASSERT_EQ(list.exitCode, 0);
  EXPECT_EQ(list.err, "");
  std::map<std::string, std::vector<std::string>> rows;
  std::vector<std::string> names;
  std::istringstream lines(list.out);
  std::string heading;
  // The heading is taken off first, so that the loop below sees machine rows alone.
  std::getline(lines, heading);
  EXPECT_EQ(Columns(heading),
            (std::vector<std::string>{"MACHINE", "VBE", "OEM STRING", "MODES", "VIDEO7"}));
  for (std::string line; std::getline(lines, line);) {
    std::vector<std::string> columns = Columns(line);
    // This has to stop the test, not just note a failure: the lines below index the first column,
    // which an empty line would not have.
    ASSERT_EQ(columns.size(), 5u) << line;
    // The names are kept in a vector beside the map because the map would hide both a machine
    // listed twice and the order of the lines.
    names.push_back(columns[0]);
    rows[columns[0]] = columns;
  }
  EXPECT_EQ(names, BuiltinNames());
  // Worked out from the files in machines/.
  using Row = std::vector<std::string>;
  // Indexing the map with a name that was not listed makes an empty row, so a missing machine
  // shows up as a difference here and not as a crash.
  EXPECT_EQ(rows["default"], (Row{"default", "2.0", "\"PCSIM Super VGA BIOS\"", "28", "-"}));
  EXPECT_EQ(rows["vbe12"], (Row{"vbe12", "1.2", "\"PCSIM VBE 1.2 BIOS\"", "23", "-"}));
  EXPECT_EQ(rows["vga"], (Row{"vga", "-", "-", "-", "-"}));
  EXPECT_EQ(rows["video7"], (Row{"video7", "-", "-", "-", "1024K VRAM, 6 modes"}));
  EXPECT_EQ(rows["univbe"], (Row{"univbe", "2.0", "\"Universal VESA VBE 2.0 TSR\"", "28", "-"}));
}

TEST(PcsimShow, GivesEachBuiltinProfileAsItsFileIsWritten) {
  for (const std::string& name : BuiltinNames()) {
    SCOPED_TRACE(name);
    ProgramResult shown = Pcsim({"show", name});
    EXPECT_EQ(shown.exitCode, 0);
    EXPECT_EQ(shown.err, "");
    EXPECT_EQ(shown.out, FileText(std::string(ZT_BUILTIN_MACHINES_DIR) + "/" + name + ".json"));
  }
  // What `show` gives, a program takes back as a file.
  std::string copy = ProfileFile("front_door_copy.json", Pcsim({"show", "vbe12"}).out);
  // The two runs are compared with each other, so the test holds whatever PROBEX says about mode
  // 101h on this machine.
  EXPECT_EQ(RunAsGiven({"probex", {"101"}, copy, "", false}).out,
            RunAsGiven({"probex", {"101"}, "vbe12", "", false}).out);
}

TEST(PcsimCheck, SummarisesWhatAProfileGives) {
  std::string path = ProfileFile("front_door_card.json", R"({
    "vbe": {
      "version_major": 1, "version_minor": 2,
      "oem_string": "My \"Card\"\u0007BIOS",
      "total_memory_64k": 16,
      "mode_list": ["0x101", "0x10C"],
      "placement": "buffer",
      "direct_colour_pixel": "raw", "packed_pixel": "window", "text_mode_pixel_hex": "07",
      "modes": {
        "0x101": {"attributes": "0x1f", "x": 640, "y": 480, "bpp": 8},
        "0x109": {"attributes": "0x0f", "x": 132, "y": 25}
      }
    },
    "video7": {"memory_config": "0x02", "current_mode": "0x3",
               "modes": {"0x3": {"x": 80, "y": 25}, "0x66": {"x": 640, "y": 400}}},
    "keyboard_slots": 1
  })");
  ProgramResult check = Pcsim({"check", path});
  EXPECT_EQ(check.exitCode, 0);
  EXPECT_EQ(check.err, "");
  // The whole output is compared, so the order of the blocks, the singular in "1 keystroke" and
  // the absence of further notes are checked too. 16 blocks of 64K make the 1024K.
  EXPECT_EQ(check.out,
            path +
                ": the programs accept this profile\n"
                "VBE:              version 1.2, signature \"VESA\", OEM string "
                "\"My \\\"Card\\\"\\x07BIOS\"\n"
                "video memory:     1024K (16 blocks of 64K)\n"
                "mode list:        2 modes\n"
                "    101h 10Ch\n"
                "mode information: 2 modes\n"
                "  101h  640 x 480 graphics, 8 bits a pixel, attributes 001Fh (hardware, BIOS "
                "output)\n"
                "  109h  132 x 25 text, attributes 000Fh (hardware, BIOS output)\n"
                "texts and list:   in the caller's buffer from offset 100h\n"
                "pixel write:      direct colour raw, 8 bits window, fewer bits frame, text "
                "modes \"\\x07\"\n"
                "Video7:           512K DRAM, 2 modes, in mode 03h at the start\n"
                "  03h  80 x 25\n"
                "  66h  640 x 400\n"
                "keyboard buffer:  1 keystroke\n"
                "note: 10Ch is in the mode list without mode information: 4F01h does not "
                "answer for it\n"
                "note: 109h has mode information but is not in the mode list: the programs "
                "never ask about it\n");
}

// A capture that holds its ROM: the ROM machine asked as the programs ask,
// block beside block with the profile's answers.
TEST(PcsimCheck, PutsTheCapturedRomBesideTheAnswers) {
  // VIDCAP runs on the ROM machine and prints its capture on standard output; that text is the
  // profile the rest of this test checks, unchanged at first and then edited.
  ProgramResult capture =
      RunAsGiven({"vidcap", {}, std::string("rom:") + ZT_SEABIOS_VGA_ROM, "", false});
  ASSERT_EQ(capture.exitCode, 0);
  // Writes a profile, checks it and returns the file's path with the part of the summary from the
  // ROM's line on. A function that returns a value cannot use ASSERT, so a missing ROM line is a
  // noted failure and the whole output is returned instead; substr at npos would throw.
  auto romLines = [](const std::string& path, const std::string& json) {
    std::string file = ProfileFile(path, json);
    ProgramResult check = Pcsim({"check", file});
    EXPECT_EQ(check.exitCode, 0);
    EXPECT_EQ(check.err, "");
    std::size_t rom = check.out.find("video ROM:        ");
    EXPECT_NE(rom, std::string::npos) << check.out;
    return std::make_pair(file, rom == std::string::npos ? check.out : check.out.substr(rom));
  };
  auto [same, sameLines] = romLines("front_door_seabios.json", capture.out);
  // The checksum's value is left out of the comparison: ", CRC-32 " is 9 characters and the value
  // 8 hexadecimal digits, so the text goes on 17 characters further, at the "h".
  std::size_t crc = sameLines.find(", CRC-32 ");
  ASSERT_NE(crc, std::string::npos);
  EXPECT_EQ(sameLines.substr(0, crc), "video ROM:        39936 bytes");
  EXPECT_EQ(sameLines.substr(crc + 17),
            "h, its checksum adds up\n"
            "ROM machine:      PCSIM_MACHINE=rom:" +
                same +
                " runs this ROM; beside the profile's answers:\n"
                "ROM's 4F00h:      the same block as the profile's\n"
                "ROM's 4F01h:      the same blocks as the profile's for all 93 modes\n"
                "ROM's mode sets:  4F02h for 93 modes: every register they used is modelled\n");

  // 1 block of 64K where the ROM says 256 (the word at 12h), and 16 bits a
  // pixel for mode 101h (the byte at 19h of its block).
  std::string changed = capture.out;
  const std::string memory = "\"total_memory_64k\": 256";
  ASSERT_NE(changed.find(memory), std::string::npos);
  // The word goes from 0100h to 0001h. Stored low byte first that is 00 01 against 01 00, so both
  // bytes differ, which is why the report expected below names 12h-13h and not one offset.
  changed.replace(changed.find(memory), memory.size(), "\"total_memory_64k\": 1");
  std::size_t mode = changed.find("\"0x101\": {\"raw_hex\": \"");
  ASSERT_NE(mode, std::string::npos);
  // The block is written as two hexadecimal digits a byte, so byte 19h (25) begins 50 digits after
  // the opening quote.
  std::size_t bpp = mode + std::string("\"0x101\": {\"raw_hex\": \"").size() + 2 * 0x19;
  // Proves that the position is right before the text is changed: the mode has 8 bits a pixel. The
  // "10" put there is hexadecimal, 16 bits.
  ASSERT_EQ(changed.substr(bpp, 2), "08");
  changed.replace(bpp, 2, "10");
  auto [edited, editedLines] = romLines("front_door_edited.json", changed);
  EXPECT_NE(editedLines.find("ROM's 4F00h:      differs at 12h-13h\n"
                             "ROM's 4F01h:      the same blocks as the profile's for 92 of 93 "
                             "modes\n"
                             "  101h            differs at 19h\n"),
            std::string::npos)
      << editedLines;

  // Each mode the profile names set through the ROM: here every call
  // writes sequencer register 0Ah, beyond the VGA's.
  std::vector<uint8_t> image = handmade_rom::Image(
      handmade_rom::HooksVideo, {0xBA, 0xC4, 0x03, 0xB0, 0x0A, 0xEE, 0x42, 0xEE, 0xCF});
  std::string withModes = handmade_rom::CaptureOf(image, "C000:0040", "0000:0000");
  // 11 is the length of the text replaced, "vbe": null with its quotes. The list names two modes
  // and only one has information, yet both are to be set: that makes the "2 modes" below, and one
  // write for each set makes "out 2".
  withModes.replace(withModes.find(R"("vbe": null)"), 11,
                    R"("vbe": {"mode_list": ["0x101", "0x4105"], "modes": {"0x101": {"x": 1}}})");
  auto [touching, touchingLines] = romLines("front_door_touching.json", withModes);
  EXPECT_NE(touchingLines.find("ROM's mode sets:  4F02h for 2 modes: beyond the ROM machine's "
                               "model, port 3C4h index 0Ah (in 0, out 2)\n"),
            std::string::npos)
      << touchingLines;

  // A stub the ROM machine refuses is named, and the profile still checks.
  std::vector<uint8_t> stub(512, 0);
  const uint8_t bytes[] = {0x55, 0xAA, 0x01};
  const uint8_t callback[] = {0xFE, 0x38, 0x05, 0x00, 0xCF};
  std::copy(std::begin(bytes), std::end(bytes), stub.begin());
  // The bytes go to offset 40h because the capture's message names them at C000:0040h, the ROM
  // starting at C000:0000.
  std::copy(std::begin(callback), std::end(callback), stub.begin() + 0x40);
  unsigned sum = 0;
  for (uint8_t byte : stub) sum += byte;
  // The last byte brings the sum of the image to a multiple of 256. It was still zero when the sum
  // was taken: here the sum is 778, which leaves 10, so the byte becomes 246. Had the sum left 0,
  // the cast would turn 256 into 0, which is right as well.
  stub.back() = static_cast<uint8_t>(256 - sum % 256);
  auto [dosbox, dosboxLines] =
      romLines("front_door_stub.json", handmade_rom::CaptureOf(stub, "F000:1060", "0000:0000"));
  // romLines has already required exit code 0 and an empty standard error, so a ROM that cannot
  // run is reported inside the summary and does not make the check fail.
  EXPECT_NE(dosboxLines.find("ROM's answers:    none: video ROM " + dosbox +
                             ": it is DOSBox's own video BIOS, a stub whose calls trap out to "
                             "DOSBox (FE 38h at C000:0040h), which no other machine can run; a "
                             "capture's answers are what there is of it\n"),
            std::string::npos)
      << dosboxLines;
}

TEST(PcsimCheck, TakesTheMachineAsTheProgramsDo) {
  ProgramResult builtin = Pcsim({"check", "vga"});
  EXPECT_EQ(builtin.exitCode, 0);
  // The keyboard BIOS's buffer has 16 words and keeps one free to tell full from empty, hence 15
  // keystrokes where the profile sets no number.
  EXPECT_EQ(builtin.out,
            "vga: the programs accept this profile\n"
            "VBE:              none\n"
            "Video7:           none\n"
            "keyboard buffer:  15 keystrokes\n");
  // The list is given as raw bytes, low byte first: 00 01 is the one word 0100h, shown as 100h. No
  // end mark is added to it, so the summary has to say that the list runs on.
  std::string list = ProfileFile(
      "front_door_list.json",
      R"({"vbe": {"mode_list_hex": "0001", "mode_list_unterminated": true, "rom_address": "D000:0010"}})");
  ProgramResult unterminated = Pcsim({"check", list});
  EXPECT_EQ(unterminated.exitCode, 0);
  EXPECT_NE(unterminated.out.find("mode list:        1 mode\n    100h\n  (no FFFFh ends the "
                                  "list: it runs on into the memory after it)\n"
                                  "mode information: 0 modes\n"
                                  "texts and list:   in ROM from D000:0010\n"),
            std::string::npos)
      << unterminated.out;

  // An empty name is the default machine, as an empty PCSIM_MACHINE is.
  ProgramResult unnamed = Pcsim({"check", ""});
  ProgramResult named = Pcsim({"check", "default"});
  EXPECT_EQ(unnamed.exitCode, 0);
  EXPECT_EQ(unnamed.err, "");
  EXPECT_EQ(unnamed.out, named.out);
  // The heading names the machine that was really taken, "default", and not the empty name that
  // was given.
  EXPECT_EQ(unnamed.out.rfind("default: the programs accept this profile\n", 0), 0u);

  // The signature's four bytes, zero bytes too.
  struct Signature {
    // Four bytes as eight hexadecimal digits. The text shown is a raw string, so \x00 in it stands
    // for four visible characters, not for a zero byte: 56 45 00 41 is shown as VE\x00A.
    std::string hex;
    std::string shown;
  };
  for (const Signature& signature :
       {Signature{"00000000", R"("\x00\x00\x00\x00")"}, Signature{"56450041", R"("VE\x00A")"}}) {
    std::string file = ProfileFile("front_door_signature_" + signature.hex + ".json",
                                   R"({"vbe": {"signature_hex": ")" + signature.hex + R"("}})");
    ProgramResult check = Pcsim({"check", file});
    EXPECT_EQ(check.exitCode, 0);
    EXPECT_NE(check.out.find("VBE:              version 2.0, signature " + signature.shown +
                             ", OEM string"),
              std::string::npos)
        << check.out;
  }

  // Items only pointed to: what lies there is the memory's, not the profile's.
  std::string pointers =
      ProfileFile("front_door_pointers.json",
                  R"({"vbe": {"oem_string_ptr": "0000:0000", "mode_list_ptr": "D000:0000",
                  "modes": {"0x101": {"x": 1, "y": 2}}}})");
  ProgramResult pointed = Pcsim({"check", pointers});
  EXPECT_EQ(pointed.exitCode, 0);
  // What the profile leaves out appears with its default, such as version 2.0 and 16 blocks of
  // memory. Mode 101h has information here, but no note says it is missing from the mode list,
  // because the list's contents are unknown.
  EXPECT_EQ(pointed.out, pointers +
                             ": the programs accept this profile\n"
                             "VBE:              version 2.0, signature \"VESA\", OEM string at "
                             "0000:0000\n"
                             "video memory:     1024K (16 blocks of 64K)\n"
                             "mode list:        not given: the pointer names D000:0000, whatever "
                             "memory holds there\n"
                             "mode information: 1 mode\n"
                             "  101h  1 x 2 text, attributes 0000h\n"
                             "texts and list:   in ROM from C000:8000\n"
                             "pixel write:      direct colour palette, 8 bits frame, fewer bits "
                             "frame, text modes nothing\n"
                             "Video7:           none\n"
                             "keyboard buffer:  15 keystrokes\n");
}

TEST(PcsimCheck, NamesTheFaultAsTheProgramsDo) {
  std::string unknownKey = ProfileFile("front_door_bad.json", R"({"vbe": {"colour": 1}})");
  // With the texts in the caller's buffer from offset 100h, a block of 512 bytes leaves 256 for
  // them, so 300 characters cannot fit.
  std::string overflowing =
      ProfileFile("front_door_overflow.json", R"({"vbe": {"placement": "buffer", "oem_string": ")" +
                                                  std::string(300, 'x') + R"("}})");
  struct Refusal {
    std::string source;
    std::string fault;  // after "pcsim: machine profile SOURCE: "
  };
  const Refusal refusals[] = {
      {unknownKey, "vbe.colour: unknown key"},
      {"/nonexistent/card.json", "cannot be read (No such file or directory)"},
      {"nosuch", "there is no built-in machine of that name"},
      {overflowing, "vbe: the texts and the mode list need"},
  };
  for (const Refusal& refusal : refusals) {
    SCOPED_TRACE(refusal.source);
    ProgramResult check = Pcsim({"check", refusal.source});
    EXPECT_EQ(check.exitCode, 1);
    EXPECT_EQ(check.out, "");
    std::string start = "pcsim: machine profile " + refusal.source + ": " + refusal.fault;
    // The fault is compared as a prefix because some messages go on with details, such as the
    // number of bytes needed.
    EXPECT_EQ(check.err.rfind(start, 0), 0u) << check.err;
    // The first line feed is also the last character, so the message is exactly one line. An empty
    // text would pass this comparison too, npos on both sides; the prefix required above rules
    // that out.
    EXPECT_EQ(check.err.find('\n'), check.err.size() - 1) << check.err;
    // A program on the same machine stops with the same line.
    EXPECT_EQ(RunAsGiven({"probex", {}, refusal.source, "", false}).err, check.err);
  }
}

TEST(PcsimCommand, RefusesWhatItDoesNotKnowWithItsUsage) {
  const std::string usage =
      "Usage: pcsim list\n"
      "       pcsim show NAME\n"
      "       pcsim check FILE\n"
      "       pcsim finds MACHINE\n"
      "       pcsim --help | --version\n";
  struct Misuse {
    std::vector<std::string> args;
    std::string fault;
  };
  const Misuse misuses[] = {
      {{}, "a command is needed"},
      {{"lsit"}, "unknown command \"lsit\""},
      {{"\x1b[2J"}, "unknown command \"\\u001b[2J\""},
      {{"show"}, "wrong number of arguments for show"},
      {{"list", "all"}, "wrong number of arguments for list"},
      {{"check", "a.json", "b.json"}, "wrong number of arguments for check"},
      {{"finds"}, "wrong number of arguments for finds"},
      {{"check", "rom:/usr/share/seabios/vgabios-stdvga.bin"},
       "check reads machine profiles; \"rom:/usr/share/seabios/vgabios-stdvga.bin\" names a "
       "video ROM, which only a run of a program shows"},
  };
  for (const Misuse& misuse : misuses) {
    SCOPED_TRACE(misuse.fault);
    ProgramResult result = Pcsim(misuse.args);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "pcsim: " + misuse.fault + "\n" + usage);
  }
  // An unknown machine is not a misuse of the command line: the exit code is the same 2, but the
  // message points to `pcsim list` and the usage is not printed.
  ProgramResult unknown = Pcsim({"show", "nosuch"});
  EXPECT_EQ(unknown.exitCode, 2);
  EXPECT_EQ(unknown.err,
            "pcsim: there is no built-in machine called nosuch (pcsim list names them)\n");

  ProgramResult help = Pcsim({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  // The help opens with the same usage text the refusals print, here on standard output.
  EXPECT_EQ(help.out.rfind(usage, 0), 0u);
  EXPECT_NE(help.out.find("The manual: man pcsim"), std::string::npos);
  ProgramResult version = Pcsim({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out, "pcsim (ZARDEX video utilities) 1.0\n" + Copyright);
}

// The lines of the machines page that begin with `start`.
std::vector<std::string> PageLines(const std::string& start) {
  // A page that has no such line gives an empty vector; the callers use at(), which then throws
  // and fails the test instead of reading past the end.
  std::vector<std::string> lines;
  std::istringstream page(FileText(std::string(ZT_BUILTIN_MACHINES_DIR) + "/../docs/machines.md"));
  for (std::string line; std::getline(page, line);) {
    if (line.rfind(start, 0) == 0) lines.push_back(line);
  }
  return lines;
}

// A table cell's text: a bar escaped, a backquote (which would end the
// name's code span) as a quote.
std::string Cell(const std::string& text) {
  // Goes character by character, so front|door`finds.json becomes front\|door'finds.json.
  std::string cell;
  for (char c : text) cell += c == '|' ? std::string("\\|") : c == '`' ? "'" : std::string(1, c);
  return cell;
}

// What `pcsim finds` prints is the page's table heading and the machine's
// row of it; a machine given as a file, or as its real ROM, is named as
// given and finds what its built-in twin finds.
TEST(PcsimFinds, GivesTheMachinesRowOfTheTableOnThePage) {
  const std::string heading = PageLines("| machine | 14 H |").at(0) + "\n" +
                              PageLines("|---|---|---|---|---|---|---|").at(0) + "\n";
  // Takes the page's row from the first " |" on, which is the bar that closes the name's cell. The
  // name is cut off so that the caller can put in the one the machine was given by.
  auto row = [](const std::string& name) {
    std::vector<std::string> rows = PageLines("| `" + name + "` |");
    // The first table names the machine too; the findings are the second.
    return rows.at(1).substr(rows.at(1).find(" |")) + "\n";
  };
  // The file's name has a bar and a backquote on purpose: printed as they are, either would break
  // the table row.
  std::string copy = ProfileFile("front|door`finds.json", Pcsim({"show", "vbe12"}).out);
  struct Case {
    std::string machine, shown, twin;
  };
  const Case cases[] = {
      {"qemu-std", "qemu-std", "qemu-std"},
      {"univbe", "univbe", "univbe"},  // by eye
      {"video7", "video7", "video7"},  // no VBE at all
      {copy, Cell(copy), "vbe12"},
      {"rom:/usr/share/seabios/vgabios-stdvga.bin", "rom:/usr/share/seabios/vgabios-stdvga.bin",
       "qemu-std"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.machine);
    // The caller's own settings do not reach the runs.
    setenv("PCSIM_TSR", "univbe", 1);
    ProgramResult finds = Pcsim({"finds", c.machine});
    // Taken back right after the run, so that the runs of later rows and tests do not inherit the
    // setting.
    unsetenv("PCSIM_TSR");
    EXPECT_EQ(finds.exitCode, 0);
    EXPECT_EQ(finds.err, "");
    EXPECT_EQ(finds.out, heading + "| `" + c.shown + "`" + row(c.twin));
  }
  ProgramResult unknown = Pcsim({"finds", "nosuch"});
  // Here an unknown machine gives 2, while `pcsim check` gives 1 for the same name; the message
  // begins the same way in both.
  EXPECT_EQ(unknown.exitCode, 2);
  EXPECT_EQ(unknown.out, "");
  EXPECT_EQ(unknown.err.rfind("pcsim: machine profile nosuch: there is no built-in machine", 0), 0u)
      << unknown.err;
}

TEST(PcsimCommand, OutputThatCannotBeWrittenIsAFault) {
  // /dev/full refuses every write.
  std::string command = std::string(ZT_PROGRAM_DIR) + "/pcsim show default >/dev/full 2>/dev/null";
  // The shell does the redirection, and system() returns a wait status, not an exit code.
  // WIFEXITED is therefore asked first: WEXITSTATUS has a meaning only for a process that ended by
  // itself.
  int status = std::system(command.c_str());
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
}

}  // namespace
