// The runner of the DOS programs in the tests, with two back ends: the
// rows of the end-to-end table (tests/e2e/cases/e2e_case.h) under DOSBox
// (dosbox_back_end.h), and the matrix of cases on QEMU's PCs under the
// stand-in DOS (qemu_back_end.h, `dos_runner qemu ...`).
//
//   dos_runner tests FILE        writes the CTest file of every DOSBox test
//   dos_runner session SESSION   runs a session's rows in one DOSBox boot
//   dos_runner check NAME        checks one row's run
//   dos_runner program PROGRAM   checks every row of PROGRAM with the fixture
//   dos_runner capture TYPE      checks VIDCAP's capture of a DOSBox machine
//   dos_runner replay NAME       runs a row's host program on that capture
//   dos_runner typed_keys        runs and checks the table of typed keys
//   dos_runner qemu MODE MACHINE [ROM] -- QEMU_ARGUMENTS...  (qemu_back_end.h)
//   dos_runner transcript NAME FILE  writes a row's transcript (CR LF line ends
//                                as "\n") for a test of another kind
//
// The tests, named as the rows are: dos.session.SESSION (dos_e2e.session
// for the fixture's), dos.NAME for each row on a DOSBox machine's own BIOS
// and each row of a program that has no Linux build, dos_e2e.PROGRAM for
// the fixture's rows of SCRHUNT, PROBEX and ORVA, dos.capture.TYPE and
// dos.replay.NAME. Exit code 0 when all passes, 77 for a session that
// cannot run here, 2 for a bad command line.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/cases/e2e_case.h"
#include "tests/dos/runner/dosbox_back_end.h"
#include "tests/dos/runner/qemu_back_end.h"

namespace {

using namespace dos_runner;

bool HasLinuxProgram(const std::string& program) {
  return program == "scrhunt" || program == "probex" || program == "orva";
}

std::string Capitalised(std::string word) {
  if (!word.empty()) word[0] = static_cast<char>(word[0] - 'a' + 'A');
  return word;
}

std::string SessionTest(const std::string& session) {
  return session == "e2e" ? "dos_e2e.session" : "dos.session." + session;
}

// One test of the CTest file: its command is this runner's.
class CtestFile {
 public:
  explicit CtestFile(const std::string& runner) : runner_(runner) {}

  void Add(const std::string& name, const std::vector<std::string>& args,
           const std::string& properties) {
    text_ += "add_test([==[" + name + "]==] [==[" + runner_ + "]==]";
    for (const std::string& arg : args) text_ += " [==[" + arg + "]==]";
    text_ +=
        ")\nset_tests_properties([==[" + name + "]==] PROPERTIES LABELS dos " + properties + ")\n";
  }
  const std::string& Text() const { return text_; }

 private:
  std::string runner_;
  std::string text_;
};

int WriteTests(const std::string& runner, const std::string& file) {
  CtestFile tests(runner);
  for (const std::string& session : Sessions()) {
    tests.Add(SessionTest(session), {"session", session},
              "TIMEOUT " + std::string(session == "e2e" ? "600" : "120") +
                  " SKIP_RETURN_CODE 77 FIXTURES_SETUP dos_session." + session);
    if (SessionHasCapture(session)) {
      tests.Add("dos.capture." + session, {"capture", session},
                "TIMEOUT 60 FIXTURES_REQUIRED dos_session." + session + " FIXTURES_SETUP capture." +
                    session);
    }
  }
  std::vector<std::string> programs;
  for (const E2eCase& row : EndToEndCases()) {
    std::string session = SessionOfRow(row);
    if (session.empty()) continue;
    if (session == "e2e" && HasLinuxProgram(row.program)) {
      bool listed = false;
      for (const std::string& program : programs) listed = listed || program == row.program;
      if (!listed) programs.push_back(row.program);
      continue;
    }
    // A row in a session of its own may read what its machine's session
    // left (VIDCAP's capture).
    std::string type = SessionMachineType(session);
    std::string required = "dos_session." + session;
    if (session != type && session != "e2e") required += ";dos_session." + type;
    tests.Add("dos." + row.name, {"check", row.name},
              "TIMEOUT 60 SKIP_RETURN_CODE 77 FIXTURES_REQUIRED \"" + required + "\"");
    if (Replays(row)) {
      tests.Add("dos.replay." + row.name, {"replay", row.name},
                "TIMEOUT 60 FIXTURES_REQUIRED capture." + type);
    }
  }
  for (const std::string& program : programs) {
    tests.Add("dos_e2e." + Capitalised(program), {"program", program},
              "TIMEOUT 60 FIXTURES_REQUIRED dos_session.e2e");
  }
  tests.Add("dos.typed_keys", {"typed_keys"}, "TIMEOUT 120");
  std::ofstream out(file, std::ios::binary);
  out << tests.Text();
  out.close();
  if (!out) {
    std::fprintf(stderr, "dos_runner: cannot write %s\n", file.c_str());
    return 1;
  }
  return 0;
}

const E2eCase* Row(const std::string& name) {
  for (const E2eCase& row : EndToEndCases()) {
    if (row.name == name) return &row;
  }
  std::fprintf(stderr, "dos_runner: no row %s\n", name.c_str());
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "qemu") {
    return RunQemu(std::vector<std::string>(argv + 2, argv + argc));
  }
  if (argc == 4 && std::string(argv[1]) == "transcript") {
    const E2eCase* row = Row(argv[2]);
    if (row == nullptr) return 2;
    std::ofstream out(argv[3], std::ios::binary);
    out << row->out;
    out.close();
    return out ? 0 : 1;
  }
  if (argc == 2 && std::string(argv[1]) == "typed_keys") return RunTypedKeys();
  std::string command = argc == 3 ? argv[1] : "";
  std::string what = argc == 3 ? argv[2] : "";
  if (command == "tests") return WriteTests(argv[0], what);
  if (command == "session") return RunSession(what);
  if (command == "program") return CheckProgram(what);
  if (command == "capture") return CheckCapture(what);
  if (command == "check" || command == "replay") {
    const E2eCase* row = Row(what);
    if (row == nullptr) return 2;
    if (command == "check") return CheckRow(*row);
    if (Replays(*row)) return Replay(*row);
    std::fprintf(stderr, "dos_runner: %s is not replayed on a capture\n", what.c_str());
    return 2;
  }
  std::fprintf(stderr,
               "usage: dos_runner tests FILE | session SESSION | check NAME | program PROGRAM | "
               "capture TYPE | replay NAME | typed_keys | transcript NAME FILE | qemu ...\n");
  return 2;
}
