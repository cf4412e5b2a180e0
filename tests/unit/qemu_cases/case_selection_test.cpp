// The QEMU runner's choices: which cases run on which of QEMU's PCs in make
// check and in make check-hardware, and how they are shared out to boots.
#include "tests/qemu/case_selection.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

using qemu_cases::Case;

std::vector<std::string> Names(const std::vector<Case>& cases) {
  std::vector<std::string> names;
  for (const Case& row : cases) names.push_back(row.name);
  return names;
}

bool StartsWith(const std::string& text, const std::string& start) {
  return text.rfind(start, 0) == 0;
}

// The built-in profile of each of QEMU's PCs, by machine name.
std::vector<std::pair<std::string, nlohmann::json>> QemuMachines() {
  std::vector<std::pair<std::string, nlohmann::json>> machines;
  for (const auto& entry : std::filesystem::directory_iterator(ZT_BUILTIN_MACHINES_DIR)) {
    std::string name = entry.path().stem().string();
    if (!StartsWith(name, "qemu-")) continue;
    std::ifstream file(entry.path());
    machines.emplace_back(name, nlohmann::json::parse(file));
  }
  return machines;
}

const nlohmann::json ListsMode101And1FF =
    nlohmann::json::parse(R"({"vbe": {"mode_list": ["0x101", "0x1ff"]}})");

TEST(QemuCaseSelection, CheckHardwareRunsEveryCaseOfTheMatrix) {
  std::vector<std::string> names =
      Names(qemu_cases::SelectedCases("check", "qemu-std", ListsMode101And1FF, true));
  // PROBEX bare, each listed mode, and the absent modes that no list has.
  std::vector<std::string> expected = {"probex", "probex_101h", "probex_1FFh",
                                       "probex_absent_8101"};
  for (int number = 14; number <= 25; ++number) {
    std::string text = std::to_string(number);
    if (number <= 22 && number % 2 == 0) {
      expected.push_back("scrhunt_" + text + "_hardware");
      expected.push_back("scrhunt_" + text + "_bios");
    } else {
      expected.push_back("scrhunt_" + text);
    }
  }
  for (const char* name : {"scrhunt_asked", "orva", "orva_66h"}) expected.push_back(name);
  EXPECT_EQ(expected, names);
  EXPECT_EQ(names, Names(qemu_cases::SelectedCases("all", "qemu-std", ListsMode101And1FF, false)));
}

// On every machine one case of each kind: PROBEX bare, one listed mode and
// one absent, SCRHUNT asking and two of its numbers, ORVA bare and for 66h.
TEST(QemuCaseSelection, CheckTakesEveryKindOfCaseOnEachMachine) {
  std::vector<std::pair<std::string, nlohmann::json>> machines = QemuMachines();
  ASSERT_EQ(13u, machines.size());
  std::set<std::string> numbersCovered;
  for (const auto& [machine, profile] : machines) {
    SCOPED_TRACE(machine);
    std::vector<Case> all = qemu_cases::AllCases(profile);
    std::vector<Case> chosen = qemu_cases::SelectedCases("check", machine, profile, false);
    std::vector<std::string> listed, absent, numbers, others;
    for (const Case& row : chosen) {
      bool inAll = false;
      for (const Case& any : all) inAll = inAll || any.name == row.name;
      EXPECT_TRUE(inAll) << row.name;
      if (StartsWith(row.name, "probex_absent_")) {
        absent.push_back(row.name);
      } else if (StartsWith(row.name, "probex_")) {
        listed.push_back(row.name);
      } else if (row.program == "scrhunt" && !row.args.empty()) {
        numbers.push_back(row.name);
        numbersCovered.insert(row.name);
      } else {
        others.push_back(row.name);
      }
    }
    bool hasList = profile.contains("vbe") && profile["vbe"].is_object() &&
                   !profile["vbe"]["mode_list"].empty();
    EXPECT_EQ(hasList ? 1u : 0u, listed.size());
    EXPECT_EQ(1u, absent.size());
    ASSERT_EQ(2u, numbers.size());
    EXPECT_NE(numbers[0], numbers[1]);
    EXPECT_EQ((std::vector<std::string>{"probex", "scrhunt_asked", "orva", "orva_66h"}), others);
  }
  // Together the machines cover most of SCRHUNT's 17 number cases.
  EXPECT_GE(numbersCovered.size(), 13u);
}

TEST(QemuCaseSelection, BootRunsTheCaptureFirstAndThenTheCasesOfCheck) {
  std::vector<std::string> check =
      Names(qemu_cases::SelectedCases("check", "qemu-cirrus", ListsMode101And1FF, false));
  std::vector<std::string> boot =
      Names(qemu_cases::SelectedCases("boot", "qemu-cirrus", ListsMode101And1FF, false));
  ASSERT_FALSE(boot.empty());
  EXPECT_EQ("vidcap", boot.front());
  EXPECT_EQ(check, std::vector<std::string>(boot.begin() + 1, boot.end()));
}

TEST(QemuCaseSelection, FramesOfMakeCheckAndOfMakeCheckHardware) {
  struct Row {
    const char* machine;
    bool all;
    std::vector<std::string> names;
  };
  const std::vector<std::string> Numbers = {"14", "15", "16", "17", "18", "19",
                                            "20", "21", "22", "23", "24", "25"};
  std::vector<std::string> every;
  for (const std::string& number : Numbers) every.push_back("scrhunt_" + number + "_frames");
  // The ISA PC leaves out the 1280 x 1024 and 1600 x 1200 numbers, too slow there.
  std::vector<std::string> isa;
  for (const std::string& number : Numbers) {
    if (number < "19" || number > "22") isa.push_back("scrhunt_" + number + "_frames");
  }
  std::vector<std::string> standardVga = every;
  standardVga.push_back("scrhunt_14_accepted");
  const Row rows[] = {
      {"qemu-std", false, {"scrhunt_14_frames", "scrhunt_15_frames", "scrhunt_14_accepted"}},
      {"qemu-std-lgpl", false, {"scrhunt_14_frames", "scrhunt_15_frames"}},
      {"qemu-cirrus-lgpl", false, {"scrhunt_14_frames", "scrhunt_15_frames"}},
      {"qemu-vmware", false, {"scrhunt_14_frames"}},
      {"qemu-vmware", true, every},
      {"qemu-isa", true, isa},
      {"qemu-std", true, standardVga},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.machine) + (row.all ? " (everything)" : ""));
    std::vector<Case> cases = qemu_cases::SelectedCases("frames", row.machine, {}, row.all);
    EXPECT_EQ(row.names, Names(cases));
    for (const Case& frame : cases) EXPECT_TRUE(frame.overlay) << frame.name;
  }
}

TEST(QemuCaseSelection, BootsRunSixteenCasesAtMostAndAnOverlayAlone) {
  struct Row {
    const char* what;
    std::vector<bool> overlays;  // one a case
    std::vector<std::pair<std::size_t, std::size_t>> boots;
  };
  const Row rows[] = {
      {"none", {}, {}},
      {"forty plain", std::vector<bool>(40, false), {{0, 16}, {16, 32}, {32, 40}}},
      {"sixteen plain", std::vector<bool>(16, false), {{0, 16}}},
      {"an overlay among plain", {false, false, true, false}, {{0, 2}, {2, 3}, {3, 4}}},
      {"two overlays", {true, true}, {{0, 1}, {1, 2}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    std::vector<Case> cases;
    for (bool overlay : row.overlays) cases.push_back({"case", "scrhunt", {}, "", overlay});
    EXPECT_EQ(row.boots, qemu_cases::Boots(cases));
  }
  // Thirty seconds for a boot, ten for each further run; an overlay's four minutes.
  EXPECT_EQ(30, qemu_cases::BootSeconds(1, false));
  EXPECT_EQ(180, qemu_cases::BootSeconds(16, false));
  EXPECT_EQ(240, qemu_cases::BootSeconds(1, true));
}

// make check holds to the ROM machine's screenshots only the runs in which
// QEMU showed no candidate and SCRHUNT 14 accepted at once; make
// check-hardware every one.
TEST(QemuCaseSelection, RomMachineComparesCheapConfirmationsInMakeCheck) {
  Case frames{"scrhunt_14_frames", "scrhunt", {"14"}, "", true};
  Case accepted{"scrhunt_14_accepted", "scrhunt", {"14"}, "", true};
  Case plain{"probex", "probex", {}, "", false};
  EXPECT_NE("", qemu_cases::RomMachineGap(frames, 3, false));
  EXPECT_EQ("", qemu_cases::RomMachineGap(frames, 0, false));
  EXPECT_EQ("", qemu_cases::RomMachineGap(frames, 3, true));
  EXPECT_EQ("", qemu_cases::RomMachineGap(accepted, 2, false));
  EXPECT_EQ("", qemu_cases::RomMachineGap(plain, 0, false));
}

}  // namespace
