// The simulated PC's own part of every host program: the machine profile
// named by PCSIM_MACHINE, the command tail, the trace and the exit codes of
// its stops.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/run_program.h"

namespace {

struct BadMachine {
  std::string machine;
  std::string fault;  // what follows "pcsim: machine profile MACHINE: "
};

TEST(HostMachineProfile, AFaultyProfileStopsWithOneLineBeforeAnyOutput) {
  const TempFile badField("host_test_bad_field.json",
                          R"({"vbe": {"modes": {"0x105": {"bpp": 300}}}})");
  const TempFile unknownKey("host_test_unknown_key.json", R"({"vbe": {"colour": 1}})");
  const TempFile noVideo7Mode("host_test_video7.json", R"({"video7": {"current_mode": "0x62"}})");
  // Faults the JSON library raises, and profile texts that must not reach
  // the terminal raw.
  const TempFile hugeNumber("host_test_huge_number.json", R"({"_note": 1e400})");
  const TempFile escapeKey("host_test_escape_key.json", R"({"\u001b]0;x\u0007": 1})");
  const BadMachine cases[] = {
      {hugeNumber.Path(), "invalid JSON: the number 1e400 at line 1, column 11 is out of range"},
      {escapeKey.Path(), R"(\u001b]0;x\u0007: unknown key)"},
      {"nosuch",
       "there is no built-in machine of that name (default, dosbox-nolfb, dosbox-s3, dosbox-vbe12, "
       "dosbox-vga, qemu-ati, qemu-bochs-display, qemu-cirrus-lgpl, qemu-cirrus, qemu-isa, "
       "qemu-none, qemu-q35, qemu-qxl, qemu-ramfb, qemu-std-lgpl, qemu-std, qemu-virtio, "
       "qemu-vmware, univbe, vbe12, vga, video7); a file path has a \"/\" or ends in \".json\""},
      {"/nonexistent/machine.json", "cannot be read (No such file or directory)"},
      {badField.Path(), "vbe.modes.0x105.bpp: 300 is out of range (0-255)"},
      {unknownKey.Path(), "vbe.colour: unknown key"},
      {noVideo7Mode.Path(), "video7.current_mode: mode 62h is not a key of video7.modes"},
  };
  for (const BadMachine& bad : cases) {
    SCOPED_TRACE(bad.machine);
    ProgramResult result = Launch({"probex", {"101"}, bad.machine, "", true});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ("", result.out);
    EXPECT_EQ("pcsim: machine profile " + bad.machine + ": " + bad.fault + "\n", result.err);
  }
}

TEST(HostMachineProfile, InvalidJsonIsNamedWithTheFile) {
  const TempFile profile("host_test_invalid.json", "{\"vbe\": {\n");
  const std::string& path = profile.Path();
  ProgramResult result = Launch({"probex", {}, path, "", false});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ("", result.out);
  std::string start = "pcsim: machine profile " + path + ": invalid JSON: parse error at line 2";
  EXPECT_EQ(result.err.rfind(start, 0), 0u) << result.err;
  EXPECT_EQ(result.err.find('\n'), result.err.size() - 1);
}

TEST(HostMachineProfile, UnsetMeansTheDefaultMachine) {
  ProgramResult unset = Launch({"probex", {}, "", "", false});
  ProgramResult standard = Launch({"probex", {}, "default", "", false});
  EXPECT_EQ(unset.exitCode, 0);
  EXPECT_NE(unset.out.find("PCSIM Super VGA BIOS"), std::string::npos);
  EXPECT_EQ(standard.out, unset.out);
}

TEST(HostCommandTail, MoreThan126CharactersStopBeforeAnyOutput) {
  // 63 words of one character: a tail of exactly 126 characters.
  std::vector<std::string> words(63, "1");
  ProgramResult fits = Launch({"probex", words, "vga", "", false});
  EXPECT_EQ(fits.exitCode, 0);
  EXPECT_EQ("", fits.err);
  words.back() = "11";
  ProgramResult tooLong = Launch({"probex", words, "vga", "", false});
  EXPECT_EQ(tooLong.exitCode, 2);
  EXPECT_EQ("", tooLong.out);
  // What the user typed is counted: 63 words and 62 blanks.
  EXPECT_EQ(
      "pcsim: the arguments are 126 characters long, joined by single blanks; DOS passes at most "
      "125\n",
      tooLong.err);
  ProgramResult oneWord = Launch({"probex", {std::string(126, 'A')}, "vga", "", false});
  EXPECT_EQ(2, oneWord.exitCode);
  EXPECT_EQ(
      "pcsim: the arguments are 126 characters long, joined by single blanks; DOS passes at most "
      "125\n",
      oneWord.err);
}

TEST(HostTrace, EveryCallAndTheDisplayAtExit) {
  // Without a VBE BIOS the controller request is the only call, and its
  // buffer is the first block of the program's arena, 1000:4000.
  ProgramResult result = Launch({"probex", {}, "vga", "", true});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(
      "pcsim: INT 10 AX=4F00 BX=0000 CX=0000 DX=0000 BP=0000 SI=0000 DI=4000 DS=0000 ES=1000 "
      "FL=0000 -> AX=4F00 BX=0000 CX=0000 DX=0000 BP=0000 SI=0000 DI=4000 DS=0000 "
      "ES=1000 FL=0000\n"
      "pcsim: display at exit: text 80x25\n",
      result.err);
  ProgramResult untraced = Launch({"probex", {}, "vga", "", false});
  EXPECT_EQ("", untraced.err);
  EXPECT_EQ(untraced.out, result.out);
}

TEST(HostTrace, TheVideo7ModeAtExit) {
  ProgramResult result = Launch({"orva", {"66"}, "video7", "", true});
  EXPECT_EQ(result.exitCode, 0);
  std::string summary =
      "pcsim: display at exit: text 80x25\n"
      "pcsim: video7 mode at exit: 03\n";
  ASSERT_GE(result.err.size(), summary.size());
  EXPECT_EQ(result.err.substr(result.err.size() - summary.size()), summary);
}

TEST(HostConsole, InputEndingDuringAQuestionStopsWithExitCode3) {
  ProgramResult result = Launch({"scrhunt", {}, "default", "", false});
  EXPECT_EQ(result.exitCode, 3);
  EXPECT_EQ("pcsim: input ended while the program was waiting for a line\n", result.err);
}

// Standard error into the same pipe as the output: a message after an open
// line starts on a line of its own, one after a closed line follows as it is;
// on a pipe of its own nothing is added. The program's output is the same.
struct MessageCase {
  const char* name;
  std::vector<std::string> args;
  std::string machine;
  std::string keys;
  std::string message;  // standard error on a pipe of its own
  bool lineOpen;
  friend void PrintTo(const MessageCase& c, std::ostream* os) { *os << c.name; }
};

class HostMessages : public testing::TestWithParam<MessageCase> {};

TEST_P(HostMessages, StartOnALineOfTheirOwn) {
  const MessageCase& c = GetParam();
  ProgramResult apart = Launch({"scrhunt", c.args, c.machine, c.keys, false});
  EXPECT_EQ(c.message, apart.err);
  ProgramResult together = Launch({"scrhunt", c.args, c.machine, c.keys, false, {}, true});
  EXPECT_EQ(apart.out + (c.lineOpen ? "\n" : "") + c.message, together.out);
  EXPECT_EQ(together.exitCode, apart.exitCode);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostMessages,
    testing::Values(MessageCase{"InputEndedAtTheQuestion",
                                {"18"},
                                "default",
                                "",
                                "pcsim: input ended while the program was waiting for a line\n",
                                true},
                    MessageCase{"KeystrokesLeftAfterTheOffer",
                                {"18"},
                                "univbe",
                                "0\n yy",
                                "pcsim: left in the keyboard buffer: SET MODE18=105<Enter>\n",
                                false}),
    [](const testing::TestParamInfo<MessageCase>& info) { return std::string(info.param.name); });

// Each trace line after an open line starts a line of its own too, once.
TEST(HostMessages, TraceLinesAfterAnOpenLine) {
  ProgramResult result = Launch({"scrhunt", {"18"}, "default", "", true, {}, true});
  EXPECT_EQ(result.exitCode, 3);
  const std::string end =
      "HARDWARE (1) OR BIOS (0)? \n"
      "pcsim: input ended while the program was waiting for a line\n"
      "pcsim: display at exit: text 80x25\n";
  ASSERT_GE(result.out.size(), end.size());
  EXPECT_EQ(result.out.substr(result.out.size() - end.size()), end);
}

}  // namespace
