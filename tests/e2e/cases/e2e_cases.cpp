/*
 * Joins the groups' rows into one table, built on the first call and then kept, so pointers to its
 * rows stay good, and supplies the text helpers for rows and their checks.
 */
#include <cctype>

#include "e2e/cases/e2e_case.h"

const std::vector<E2eCase>& EndToEndCases() {
  static const std::vector<E2eCase> cases = [] {
    std::vector<E2eCase> all;
    for (auto group : {ProbexCases, ScrhuntCases, ScrhuntSettingCases, OrvaCases}) {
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
    // A CR already there is not noticed: CR LF would become CR CR LF.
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
    // Digits count as word characters: "80x25 mode" gives "80x25Mode".
    if (std::isalnum(static_cast<unsigned char>(c))) {
      name += wordStart ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
      wordStart = false;
    } else {
      wordStart = true;
    }
  }
  return name;
}
