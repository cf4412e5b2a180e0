/*
 * Joins the groups' rows into one table, built on the first call and shared by reference
 * afterwards. The DOSBox machine list also steers RunsOn: a name added there moves that machine's
 * rows from the fixture to DOSBox's own BIOS. The text helpers keep no state.
 */
#include <cctype>

#include "e2e/cases/e2e_case.h"

const std::vector<E2eCase>& EndToEndCases() {
  static const std::vector<E2eCase> cases = [] {
    std::vector<E2eCase> all;
    for (auto group : {ProbexCases, ScrhuntCases, ScrhuntSettingCases, OrvaCases, DosboxCases}) {
      std::vector<E2eCase> rows = group();
      all.insert(all.end(), rows.begin(), rows.end());
    }
    return all;
  }();
  return cases;
}

std::string Crlf(const std::string& lines) {
  std::string converted;
  for (char c : lines) {
    // A CR already in the text is not looked for, so "\r\n" would become "\r\r\n".
    if (c == '\n') converted += '\r';
    converted += c;
  }
  return converted;
}

std::string TestMachine(const std::string& fileName) {
  return std::string(ZT_TEST_MACHINES_DIR) + "/" + fileName;
}

std::string CaseName(const std::string& description) {
  std::string name;
  bool wordStart = true;
  for (char c : description) {
    // The cast matters: isalnum is undefined for a negative char. Digits count as word characters,
    // so "mode 13.5" gives "Mode135".
    if (std::isalnum(static_cast<unsigned char>(c))) {
      name += wordStart ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
      wordStart = false;
    } else {
      wordStart = true;
    }
  }
  return name;
}

std::vector<std::pair<std::string, std::string>> DosboxMachineTypes() {
  return {{"dosbox-s3", "svga_s3"},
          {"dosbox-vbe12", "vesa_oldvbe"},
          {"dosbox-nolfb", "vesa_nolfb"},
          {"dosbox-vga", "vgaonly"}};
}

std::string DosboxMachineType(const std::string& machine) {
  for (const auto& [name, type] : DosboxMachineTypes()) {
    if (machine == name) return type;
  }
  return "";
}

bool E2eCase::RunsOn(unsigned backEnd) const {
  // An exclusion in notOn wins over the machine's own back end.
  if ((notOn & backEnd) != 0) return false;
  // Under DOSBox a DOSBox machine is DOSBox's own BIOS, never the fixture
  // (which could not write the texts and lists it keeps in its ROM).
  bool dosboxMachine = !DosboxMachineType(machine).empty();
  if (backEnd == back_end::DosboxMachine) return dosboxMachine;
  if (backEnd == back_end::DosboxFixture) return !dosboxMachine;
  return true;
}
