// Runs the DOS programs on one of QEMU's PCs under the stand-in DOS and
// holds each run to the Linux program on that machine's built-in profile:
//
//   qemu_runner MODE MACHINE BUILD_DIR [COMPARE_PROFILES] -- QEMU_ARGUMENTS...
//
// MODE is "capture" (VIDCAP's capture of the machine, written to
// BUILD_DIR/tests/qemu/captures/MACHINE.json and compared with
// machines/MACHINE.json by COMPARE_PROFILES), "check" (the chosen cases) or
// "all" (every case). ZT_QEMU_ALL=1 makes "check" run every case too
// (make check-hardware). A case's standard output, exit code and the
// keystrokes left in the BIOS keyboard buffer must be exactly the Linux
// program's on the built-in MACHINE, and the video mode at the end the one
// the run began in. One line per case; exit code 0 when all pass.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/qemu/boot_floppy.h"

namespace fs = std::filesystem;

namespace {

// The simulated PC's first arena block, where a Linux program's controller
// buffer lies; the stand-in DOS runs a program with its prefix at 5000h.
constexpr unsigned HostBufferSegment = 0x1000;
constexpr unsigned HostBufferOffset = 0x4000;
constexpr unsigned DosProgramSegment = 0x5000;
constexpr unsigned ControllerBufferBytes = 0x200;
constexpr int QemuSeconds = 30;

struct Setup {
  std::string machine;
  fs::path build;
  fs::path source;
  std::vector<std::string> qemuArguments;
};

struct Case {
  std::string name;
  std::string program;
  std::vector<std::string> args;
  std::string keys;
};

struct Outcome {
  std::string out, err;
  int status = -1;
};

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string Hex(unsigned value) {
  char text[12];
  std::snprintf(text, sizeof text, "%X", value);
  return text;
}

// Runs argv with standard input from `input` and the two outputs into
// files; the exit status, or -1 when it did not exit by itself.
int RunProcess(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
               const fs::path& input, const fs::path& out, const fs::path& err) {
  std::fflush(stdout);
  std::fflush(stderr);
  pid_t child = fork();
  if (child == 0) {
    if (!std::freopen(input.c_str(), "rb", stdin) || !std::freopen(out.c_str(), "wb", stdout) ||
        !std::freopen(err.c_str(), "wb", stderr)) {
      _exit(126);
    }
    for (const std::string& setting : environment) putenv(const_cast<char*>(setting.c_str()));
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) < 0) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string UpperName(const std::string& program) {
  std::string name;
  for (char c : program) name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name;
}

std::string ComName(const std::string& program) {
  return UpperName(program) + ".COM";
}

// The offset of the DOS program's real-mode arena (its first block is the
// controller buffer), from the symbols of its ELF file.
unsigned ArenaOffset(const Setup& setup, const std::string& program) {
  std::string command =
      "nm -C '" + (setup.build / "dos" / (UpperName(program) + ".elf")).string() + "'";
  FILE* symbols = popen(command.c_str(), "r");
  unsigned offset = 0;
  if (!symbols) return 0;
  char line[512];
  while (std::fgets(line, sizeof line, symbols)) {
    std::string text = line;
    if (text.find("(anonymous namespace)::Arena\n") != std::string::npos) {
      offset = static_cast<unsigned>(std::stoul(text.substr(0, text.find(' ')), nullptr, 16));
    }
  }
  pclose(symbols);
  return offset;
}

// Far addresses "S:O" (hex, as the programs print them) inside the DOS
// program's controller buffer become the simulated PC's.
std::string WithHostBufferAddresses(const std::string& out, unsigned offset) {
  std::string result;
  std::size_t i = 0;
  auto isHex = [&](std::size_t at) {
    return at < out.size() && std::isxdigit(static_cast<unsigned char>(out[at]));
  };
  while (i < out.size()) {
    std::size_t start = i;
    while (isHex(i)) ++i;
    if (i > start && i - start <= 4 && i < out.size() && out[i] == ':' && isHex(i + 1) &&
        (start == 0 || !std::isalnum(static_cast<unsigned char>(out[start - 1])))) {
      std::size_t colon = i++;
      while (isHex(i) && i - colon <= 4) ++i;
      unsigned s = std::stoul(out.substr(start, colon - start), nullptr, 16);
      unsigned o = std::stoul(out.substr(colon + 1, i - colon - 1), nullptr, 16);
      unsigned distance = (o - offset) & 0xFFFF;
      if (s == DosProgramSegment && distance < ControllerBufferBytes && !isHex(i)) {
        result += Hex(HostBufferSegment) + ":" + Hex(HostBufferOffset + distance);
      } else {
        result += out.substr(start, i - start);
      }
      continue;
    }
    if (i == start) ++i;
    result += out.substr(start, i - start);
  }
  return result;
}

struct QemuRun {
  std::string out, err;
  std::map<std::string, std::string> state;  // "exit" -> "00", ...
  std::string fault;                         // what went wrong, or ""
};

QemuRun RunOnQemu(const Setup& setup, const fs::path& work, const Case& row) {
  QemuRun run;
  FloppyContents contents;
  fs::path qemuDir = setup.build / "tests" / "qemu";
  contents.bootSector = ReadFile(qemuDir / "boot_sector.bin");
  contents.standIn = ReadFile(qemuDir / "STANDIN.BIN");
  contents.program = ReadFile(setup.build / "dos" / ComName(row.program));
  for (const std::string& arg : row.args) contents.tail += " " + arg;
  contents.input = row.keys;
  try {
    WriteFile(work / "floppy.img", BootFloppyImage(contents));
  } catch (const std::exception& fault) {
    run.fault = fault.what();
    return run;
  }
  for (const char* name : {"out", "err", "state"}) fs::remove(work / name);
  std::vector<std::string> argv = {
      "timeout",
      "-s",
      "KILL",
      std::to_string(QemuSeconds),
      "qemu-system-i386",
      "-nodefaults",
      "-accel",
      "tcg",
      "-display",
      "none",
      "-no-reboot",
      "-m",
      "32",
      "-drive",
      "file=" + (work / "floppy.img").string() + ",format=raw,if=floppy,readonly=on",
      "-serial",
      "file:" + (work / "out").string(),
      "-serial",
      "file:" + (work / "err").string(),
      "-serial",
      "file:" + (work / "state").string(),
      "-device",
      "isa-debug-exit,iobase=0xf4,iosize=4"};
  argv.insert(argv.end(), setup.qemuArguments.begin(), setup.qemuArguments.end());
  int status = RunProcess(argv, {}, "/dev/null", work / "qemu.out", work / "qemu.err");
  run.out = ReadFile(work / "out");
  run.err = ReadFile(work / "err");
  std::istringstream lines(ReadFile(work / "state"));
  std::string line;
  while (std::getline(lines, line)) {
    std::size_t blank = line.find(' ');
    run.state[line.substr(0, blank)] = blank == std::string::npos ? "" : line.substr(blank + 1);
  }
  if (run.state.count("unserved")) {
    run.fault =
        "the stand-in DOS was asked for what it does not serve: INT 21h " + run.state["unserved"];
  } else if (!run.state.count("exit")) {
    run.fault = status == 137 || status == -1
                    ? "QEMU did not end within " + std::to_string(QemuSeconds) + " seconds"
                    : "QEMU ended (status " + std::to_string(status) +
                          ") before the program: " + ReadFile(work / "qemu.err") +
                          ReadFile(work / "state");
  } else if (status != static_cast<int>(std::stoul(run.state["exit"], nullptr, 16)) * 2 + 1) {
    run.fault = "QEMU's status " + std::to_string(status) + " does not match the exit code";
  }
  return run;
}

Outcome RunOnLinux(const Setup& setup, const fs::path& work, const Case& row) {
  Outcome outcome;
  WriteFile(work / "keys", row.keys);
  std::vector<std::string> argv = {"timeout", "-s", "KILL", "20",
                                   (setup.build / "bin" / row.program).string()};
  argv.insert(argv.end(), row.args.begin(), row.args.end());
  outcome.status = RunProcess(argv, {"PCSIM_MACHINE=" + setup.machine}, work / "keys",
                              work / "host.out", work / "host.err");
  outcome.out = ReadFile(work / "host.out");
  outcome.err = ReadFile(work / "host.err");
  return outcome;
}

// The words of "left in the keyboard buffer: ... [1F53 1E41]" on the
// simulated PC's standard error, "" for none.
std::string HostKeystrokes(const std::string& err) {
  std::size_t at = err.find("left in the keyboard buffer: ");
  if (at == std::string::npos) return "";
  std::size_t open = err.find('[', at);
  std::size_t close = err.find(']', open);
  if (open == std::string::npos || close == std::string::npos) return "?";
  return err.substr(open + 1, close - open - 1);
}

std::string Shown(const std::string& text, std::size_t from) {
  std::string shown;
  for (std::size_t i = from; i < text.size() && i < from + 60; ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    shown += c >= 0x20 && c < 0x7F ? std::string(1, static_cast<char>(c)) : "\\x" + Hex(c);
  }
  return shown;
}

std::string Diff(const std::string& expected, const std::string& actual) {
  std::size_t at = 0;
  while (at < expected.size() && at < actual.size() && expected[at] == actual[at]) ++at;
  return "first difference at byte " + std::to_string(at) + ": Linux \"" + Shown(expected, at) +
         "\", QEMU \"" + Shown(actual, at) + "\"";
}

std::vector<std::string> Faults(const Setup& setup, const fs::path& work, const Case& row) {
  QemuRun dos = RunOnQemu(setup, work, row);
  if (!dos.fault.empty()) return {dos.fault};
  Outcome host = RunOnLinux(setup, work, row);
  std::vector<std::string> faults;
  std::string out = WithHostBufferAddresses(dos.out, ArenaOffset(setup, row.program));
  if (out != host.out) faults.push_back("output differs: " + Diff(host.out, out));
  int code = static_cast<int>(std::stoul(dos.state["exit"], nullptr, 16));
  if (code != host.status) {
    faults.push_back("exit code " + std::to_string(code) + ", on Linux " +
                     std::to_string(host.status) + " (" + host.err + ")");
  }
  if (dos.state["keys"] != HostKeystrokes(host.err)) {
    faults.push_back("keystrokes left [" + dos.state["keys"] + "], on Linux [" +
                     HostKeystrokes(host.err) + "]");
  }
  if (dos.state["video-mode"] != dos.state["video-mode-at-start"]) {
    faults.push_back("video mode " + dos.state["video-mode"] + " at the end, " +
                     dos.state["video-mode-at-start"] + " at the start");
  }
  return faults;
}

// The cases of the whole matrix: PROBEX bare, for each listed mode and for
// modes no list has; SCRHUNT for each ZARDEX number 14-25 (the 256-colour
// ones with each answer), and asking for the number; ORVA bare and for a
// mode.
std::vector<Case> AllCases(const nlohmann::json& profile) {
  std::vector<Case> cases;
  cases.push_back({"probex", "probex", {}, ""});
  std::vector<std::string> listed;
  if (profile.contains("vbe") && profile["vbe"].is_object()) {
    for (const auto& mode : profile["vbe"]["mode_list"]) {
      unsigned number = std::stoul(mode.get<std::string>(), nullptr, 16);
      listed.push_back(Hex(number) + "h");
    }
  }
  for (const std::string& mode : listed) cases.push_back({"probex_" + mode, "probex", {mode}, ""});
  for (const char* absent : {"1FFh", "8101"}) {
    bool inList = false;
    for (const std::string& mode : listed) inList = inList || mode == absent;
    if (!inList) cases.push_back({std::string("probex_absent_") + absent, "probex", {absent}, ""});
  }
  for (int number = 14; number <= 25; ++number) {
    std::string text = std::to_string(number);
    bool asksKind = number <= 22 && number % 2 == 0;
    if (asksKind) {
      cases.push_back({"scrhunt_" + text + "_hardware", "scrhunt", {text}, "1\r\n"});
      cases.push_back({"scrhunt_" + text + "_bios", "scrhunt", {text}, "0\r\n"});
    } else {
      cases.push_back({"scrhunt_" + text, "scrhunt", {text}, ""});
    }
  }
  cases.push_back({"scrhunt_asked", "scrhunt", {}, "x\r\n18\r\n0\r\n"});
  cases.push_back({"orva", "orva", {}, ""});
  cases.push_back({"orva_66h", "orva", {"66h"}, ""});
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

int Capture(const Setup& setup, const fs::path& work, const std::string& compareProfiles) {
  Case row{"vidcap", "vidcap", {}, ""};
  QemuRun dos = RunOnQemu(setup, work, row);
  if (!dos.fault.empty() || dos.state["exit"] != "00") {
    std::printf("FAIL capture of %s: %s exit %s\n%s", setup.machine.c_str(), dos.fault.c_str(),
                dos.state["exit"].c_str(), dos.err.c_str());
    return 1;
  }
  fs::path captures = setup.build / "tests" / "qemu" / "captures";
  fs::create_directories(captures);
  fs::path capture = captures / (setup.machine + ".json");
  WriteFile(capture, dos.out);
  fs::path builtin = setup.source / "machines" / (setup.machine + ".json");
  int status = RunProcess({compareProfiles, builtin.string(), capture.string()}, {}, "/dev/null",
                          work / "compare.out", work / "compare.err");
  std::printf("%s capture of %s\n%s", status == 0 ? "PASS" : "FAIL", setup.machine.c_str(),
              ReadFile(work / "compare.err").c_str());
  return status == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  int dashes = 1;
  while (dashes < argc && std::string(argv[dashes]) != "--") ++dashes;
  if (dashes < 5 || dashes > 6 || dashes == argc) {
    std::fprintf(stderr,
                 "usage: qemu_runner capture|check|all MACHINE BUILD_DIR SOURCE_DIR "
                 "[COMPARE_PROFILES] -- QEMU_ARGUMENTS...\n");
    return 2;
  }
  std::string mode = argv[1];
  Setup setup{argv[2], argv[3], argv[4], {}};
  for (int at = dashes + 1; at < argc; ++at) setup.qemuArguments.push_back(argv[at]);
  fs::path work =
      fs::temp_directory_path() / ("zt-qemu-" + setup.machine + "-" + std::to_string(getpid()));
  fs::remove_all(work);
  fs::create_directories(work);

  int result;
  if (mode == "capture") {
    result = Capture(setup, work, dashes == 6 ? argv[5] : "compare_profiles");
  } else {
    nlohmann::json profile = nlohmann::json::parse(
        ReadFile(setup.source / "machines" / (setup.machine + ".json")), nullptr, false);
    if (profile.is_discarded()) {
      std::fprintf(stderr, "qemu_runner: machines/%s.json cannot be read\n", setup.machine.c_str());
      return 2;
    }
    std::vector<Case> cases = AllCases(profile);
    const char* everything = std::getenv("ZT_QEMU_ALL");
    if (mode == "check" && !(everything && std::string(everything) == "1")) {
      unsigned spread = 0;
      for (char c : setup.machine) spread = spread * 31 + static_cast<unsigned char>(c);
      cases = ChosenCases(cases, spread % 1000);
    }
    int failed = 0;
    for (const Case& row : cases) {
      std::vector<std::string> faults = Faults(setup, work, row);
      std::printf("%s %s on %s\n", faults.empty() ? "PASS" : "FAIL", row.name.c_str(),
                  setup.machine.c_str());
      for (const std::string& fault : faults) std::printf("    %s\n", fault.c_str());
      failed += faults.empty() ? 0 : 1;
    }
    std::printf("%d of %zu cases failed\n", failed, cases.size());
    result = failed == 0 ? 0 : 1;
  }
  if (result == 0)
    fs::remove_all(work);
  else
    std::printf("the run's files are kept in %s\n", work.string().c_str());
  return result;
}
