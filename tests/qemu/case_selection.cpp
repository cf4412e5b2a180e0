#include "tests/qemu/case_selection.h"

#include "tests/support/run_transcripts.h"

namespace qemu_cases {

using run_transcripts::Hex;

namespace {

constexpr int QemuSeconds = 30;
// Each further run in the same boot: a case takes well under a second.
constexpr int SecondsPerFurtherRun = 10;

}  // namespace

// The cases of the whole matrix: PROBEX bare, for each listed mode and for
// modes no list has; SCRHUNT for each ZARDEX number 14-25 (the 256-colour
// ones with each answer), and asking for the number; ORVA bare and for a
// mode.
std::vector<Case> AllCases(const nlohmann::json& profile) {
  std::vector<Case> cases;
  cases.push_back({"probex", "probex", {}, "", false, ""});
  std::vector<std::string> listed;
  if (profile.contains("vbe") && profile["vbe"].is_object()) {
    for (const auto& mode : profile["vbe"]["mode_list"]) {
      unsigned number = std::stoul(mode.get<std::string>(), nullptr, 16);
      listed.push_back(Hex(number) + "h");
    }
  }
  for (const std::string& mode : listed)
    cases.push_back({"probex_" + mode, "probex", {mode}, "", false, ""});
  for (const char* absent : {"1FFh", "8101"}) {
    bool inList = false;
    for (const std::string& mode : listed) inList = inList || mode == absent;
    if (!inList)
      cases.push_back({std::string("probex_absent_") + absent, "probex", {absent}, "", false, ""});
  }
  for (int number = 14; number <= 25; ++number) {
    std::string text = std::to_string(number);
    bool asksKind = number <= 22 && number % 2 == 0;
    if (asksKind) {
      cases.push_back({"scrhunt_" + text + "_hardware", "scrhunt", {text}, "1\r\n", false, ""});
      cases.push_back({"scrhunt_" + text + "_bios", "scrhunt", {text}, "0\r\n", false, ""});
    } else {
      cases.push_back({"scrhunt_" + text, "scrhunt", {text}, "", false, ""});
    }
  }
  cases.push_back({"scrhunt_asked", "scrhunt", {}, "x\r\n18\r\n0\r\n", false, ""});
  cases.push_back({"orva", "orva", {}, "", false, ""});
  cases.push_back({"orva_66h", "orva", {"66h"}, "", false, ""});
  return cases;
}

// The chosen cases for make check: every kind of case on every machine, the
// mode, the ZARDEX number and the answer varying from machine to machine
// (`spread`), so that together the machines cover the numbers.
std::vector<Case> ChosenCases(const std::vector<Case>& all, unsigned spread) {
  std::vector<Case> listedModes, absent, numbers, chosen;
  for (const Case& row : all) {
    if (row.program == "probex" && !row.args.empty()) {
      (row.name.rfind("probex_absent_", 0) == 0 ? absent : listedModes).push_back(row);
    } else if (row.program == "scrhunt" && !row.args.empty()) {
      numbers.push_back(row);
    } else {
      chosen.push_back(row);  // PROBEX bare, SCRHUNT asking, ORVA
    }
  }
  if (!listedModes.empty()) chosen.push_back(listedModes[spread * 7 % listedModes.size()]);
  if (!absent.empty()) chosen.push_back(absent[spread % absent.size()]);
  chosen.push_back(numbers[spread * 3 % numbers.size()]);
  chosen.push_back(numbers[(spread * 3 + 1) % numbers.size()]);
  return chosen;
}

unsigned Spread(const std::string& machine) {
  unsigned spread = 0;
  for (char c : machine) spread = spread * 31 + static_cast<unsigned char>(c);
  return spread % 1000;
}

// SCRHUNT's confirmation with the overlay: every candidate rejected, so
// that each is shown, for each ZARDEX number (the 256-colour ones asking
// for BIOS support, since hardware support never asks); make check takes
// 14 everywhere and 15 on qemu-std (two passes), qemu-cirrus-lgpl and
// qemu-std-lgpl (found at once, the ROM machine too). On qemu-std the first
// 640 x 480 candidate, 101h, accepted and its setting made: the keystrokes
// of "SET MODE14=101" and Enter, worked out from the US keyboard's scan
// codes (S 1Fh, E 12h, T 14h, blank 39h, M 32h, O 18h, D 20h, 1 02h,
// 4 05h, = 0Dh, 0 0Bh).
std::vector<Case> FrameCases(const std::string& machine, bool all) {
  std::string rejections = " " + std::string(40, 'N');
  std::vector<Case> cases;
  for (int number = 14; number <= 25; ++number) {
    bool chosen =
        number == 14 || (number == 15 && (machine == "qemu-std" || machine == "qemu-cirrus-lgpl" ||
                                          machine == "qemu-std-lgpl"));
    if (!all && !chosen) continue;
    // On the ISA PC SeaBIOS writes each direct-colour pixel with a block
    // move that takes TCG so long that the 1280 x 1024 and 1600 x 1200
    // candidates of a number take more than four minutes: left out there.
    if (machine == "qemu-isa" && number >= 19 && number <= 22) continue;
    std::string text = std::to_string(number);
    bool asksKind = number <= 22 && number % 2 == 0;
    cases.push_back({"scrhunt_" + text + "_frames",
                     "scrhunt",
                     {text},
                     (asksKind ? "0\r\n" : "") + rejections,
                     true,
                     ""});
  }
  if (machine == "qemu-std") {
    cases.push_back({"scrhunt_14_accepted",
                     "scrhunt",
                     {"14"},
                     "0\r\n YY",
                     true,
                     "1F53 1245 1454 3920 324D 184F 2044 1245 0231 0534 0D3D 0231 0B30 0231 1C0D"});
  }
  return cases;
}

Case CaptureCase() {
  return {"vidcap", "vidcap", {}, "", false, ""};
}

std::vector<Case> SelectedCases(const std::string& mode, const std::string& machine,
                                const nlohmann::json& profile, bool all) {
  if (mode == "capture") return {CaptureCase()};
  std::vector<Case> cases = mode == "frames" ? FrameCases(machine, all) : AllCases(profile);
  if ((mode == "check" || mode == "boot") && !all) cases = ChosenCases(cases, Spread(machine));
  // VIDCAP first, on the machine as it boots, then the cases.
  if (mode == "boot") cases.insert(cases.begin(), CaptureCase());
  return cases;
}

// The cases without the overlay share boots, RunsPerBoot at most to one; a
// case with the overlay boots alone, since the overlay stays resident.
std::vector<std::pair<std::size_t, std::size_t>> Boots(const std::vector<Case>& cases) {
  std::vector<std::pair<std::size_t, std::size_t>> boots;
  for (std::size_t first = 0; first < cases.size();) {
    std::size_t end = first + 1;
    while (!cases[first].overlay && end < cases.size() && !cases[end].overlay &&
           end - first < RunsPerBoot) {
      ++end;
    }
    boots.emplace_back(first, end);
    first = end;
  }
  return boots;
}

int BootSeconds(std::size_t runs, bool overlay) {
  return overlay ? ConfirmationSeconds
                 : QemuSeconds + SecondsPerFurtherRun * static_cast<int>(runs - 1);
}

// Every confirmation ends there, but each takes seconds on the ROM machine
// (every frame pixel is a BIOS call, a direct-colour one a block move), so
// make check compares the runs in which QEMU showed no candidate (the LGPL
// VGABios's standard VGA finds SCRHUNT 14's and 15's modes at once) and
// SCRHUNT 14 accepted at once, and make check-hardware every case.
std::string RomMachineGap(const Case& row, std::size_t pictures, bool all) {
  if (!row.overlay || row.name == "scrhunt_14_accepted" || pictures == 0) return "";
  if (!all) return "make check-hardware compares this confirmation";
  return "";
}

}  // namespace qemu_cases
