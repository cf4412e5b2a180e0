// The simulated PC's own part of every host program: the machine profile
// named by PCSIM_MACHINE, the command tail, the trace and the exit codes of
// its stops.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/run_program.h"

namespace {

bool Built(const std::string& program) {
  return access((std::string(ZT_PROGRAM_DIR) + "/" + program).c_str(), X_OK) == 0;
}

#define REQUIRE_PROGRAM(program) \
  if (!Built(program)) GTEST_SKIP() << program << " is not built yet"

// A profile file of the test's own.
std::string ProfileFile(const std::string& name, const std::string& json) {
  std::string path = ::testing::TempDir() + name;
  std::ofstream(path) << json;
  return path;
}

struct BadMachine {
  std::string machine;
  std::string fault;  // what follows "pcsim: machine profile MACHINE: "
};

TEST(HostMachineProfile, AFaultyProfileStopsWithOneLineBeforeAnyOutput) {
  REQUIRE_PROGRAM("probex");
  std::string badField =
      ProfileFile("host_test_bad_field.json", R"({"vbe": {"modes": {"0x105": {"bpp": 300}}}})");
  std::string unknownKey = ProfileFile("host_test_unknown_key.json", R"({"vbe": {"colour": 1}})");
  std::string noVideo7Mode =
      ProfileFile("host_test_video7.json", R"({"video7": {"current_mode": "0x62"}})");
  const BadMachine cases[] = {
      {"nosuch",
       "there is no built-in machine of that name (default, dosbox-nolfb, dosbox-s3, dosbox-vbe12, "
       "dosbox-vga, univbe, vbe12, vga, video7); a file path has a \"/\" or ends in \".json\""},
      {"/nonexistent/machine.json", "cannot be read (No such file or directory)"},
      {badField, "vbe.modes.0x105.bpp: 300 is out of range (0-255)"},
      {unknownKey, "vbe.colour: unknown key"},
      {noVideo7Mode, "video7.current_mode: mode 62h is not a key of video7.modes"},
  };
  for (const BadMachine& bad : cases) {
    SCOPED_TRACE(bad.machine);
    ProgramResult result = Launch({"probex", {"101"}, bad.machine, "", true});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "pcsim: machine profile " + bad.machine + ": " + bad.fault + "\n");
  }
}

TEST(HostMachineProfile, InvalidJsonIsNamedWithTheFile) {
  REQUIRE_PROGRAM("probex");
  std::string path = ProfileFile("host_test_invalid.json", "{\"vbe\": {\n");
  ProgramResult result = Launch({"probex", {}, path, "", false});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ(result.out, "");
  std::string start = "pcsim: machine profile " + path + ": invalid JSON: parse error at line 2";
  EXPECT_EQ(result.err.rfind(start, 0), 0u) << result.err;
  EXPECT_EQ(result.err.find('\n'), result.err.size() - 1);
}

TEST(HostMachineProfile, UnsetMeansTheDefaultMachine) {
  REQUIRE_PROGRAM("probex");
  ProgramResult unset = Launch({"probex", {}, "", "", false});
  ProgramResult standard = Launch({"probex", {}, "default", "", false});
  EXPECT_EQ(unset.exitCode, 0);
  EXPECT_NE(unset.out.find("PCSIM Super VGA BIOS"), std::string::npos);
  EXPECT_EQ(unset.out, standard.out);
}

TEST(HostCommandTail, MoreThan126CharactersStopBeforeAnyOutput) {
  REQUIRE_PROGRAM("probex");
  // 63 words of one character: a tail of exactly 126 characters.
  std::vector<std::string> words(63, "1");
  ProgramResult fits = Launch({"probex", words, "vga", "", false});
  EXPECT_EQ(fits.exitCode, 0);
  EXPECT_EQ(fits.err, "");
  words.back() = "11";
  ProgramResult tooLong = Launch({"probex", words, "vga", "", false});
  EXPECT_EQ(tooLong.exitCode, 2);
  EXPECT_EQ(tooLong.out, "");
  EXPECT_EQ(tooLong.err,
            "pcsim: the command line is 127 characters long; DOS passes at most 126\n");
}

TEST(HostTrace, EveryCallAndTheDisplayAtExit) {
  REQUIRE_PROGRAM("probex");
  // Without a VBE BIOS the controller request is the only call, and its
  // buffer is the first block of the program's arena, 1000:4000.
  ProgramResult result = Launch({"probex", {}, "vga", "", true});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.err,
            "INT 10 AX=4F00 BX=0000 CX=0000 DX=0000 BP=0000 SI=0000 DI=4000 DS=0000 ES=1000 "
            "FL=0000 -> AX=4F00 BX=0000 CX=0000 DX=0000 BP=0000 SI=0000 DI=4000 DS=0000 "
            "ES=1000 FL=0000\n"
            "pcsim: display at exit: text 80x25\n");
  ProgramResult untraced = Launch({"probex", {}, "vga", "", false});
  EXPECT_EQ(untraced.err, "");
  EXPECT_EQ(untraced.out, result.out);
}

TEST(HostTrace, TheVideo7ModeAtExit) {
  REQUIRE_PROGRAM("orva");
  ProgramResult result = Launch({"orva", {"66"}, "video7", "", true});
  EXPECT_EQ(result.exitCode, 0);
  std::string summary =
      "pcsim: display at exit: text 80x25\n"
      "pcsim: video7 mode at exit: 03\n";
  ASSERT_GE(result.err.size(), summary.size());
  EXPECT_EQ(result.err.substr(result.err.size() - summary.size()), summary);
}

TEST(HostConsole, InputEndingDuringAQuestionStopsWithExitCode3) {
  REQUIRE_PROGRAM("scrhunt");
  ProgramResult result = Launch({"scrhunt", {}, "default", "", false});
  EXPECT_EQ(result.exitCode, 3);
  EXPECT_EQ(result.err, "pcsim: input ended while the program was waiting for a line\n");
}

}  // namespace
