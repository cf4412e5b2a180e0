// The pcsim command: the simulated PC's front door for a person, beside the
// programs that run on it.
//
//   pcsim list          the built-in machines, one a line
//   pcsim show NAME     a built-in machine's profile, to copy and edit
//   pcsim check FILE    reads a profile as the programs do and summarises it
//   pcsim finds MACHINE what SCRHUNT finds there for every ZARDEX number
//   pcsim --help, pcsim --version
//
// Exit codes: 0 done, 1 the profile checked is refused, 2 a command it does
// not know, a machine it does not have, or output it cannot write.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "platform/host/machine.h"
#include "platform/host/machine_summary.h"
#include "platform/host/profile/builtin_machine_texts.h"
#include "platform/host/profile/builtin_machines.h"
#include "platform/host/profile/machine_catalogue.h"
#include "platform/host/profile/shown_text.h"
#include "platform/host/program_help.h"
#include "platform/host/rom_beside_answers.h"
#include "platform/host/scrhunt_findings.h"

namespace {

constexpr int Done = 0;
constexpr int Refused = 1;
constexpr int Misused = 2;

const char* const Usage =
    "Usage: pcsim list\n"
    "       pcsim show NAME\n"
    "       pcsim check FILE\n"
    "       pcsim finds MACHINE\n"
    "       pcsim --help | --version\n";

const char* const Help =
    "\n"
    "The simulated PC that scrhunt, probex, orva and vidcap run on, and the\n"
    "machine profiles that say what its BIOS answers.\n"
    "\n"
    "  list        each built-in machine on one line: its name, VBE version, OEM\n"
    "              string, the number of modes in its mode list, its Video7 adapter\n"
    "  show NAME   the profile of the built-in machine NAME, to copy and edit:\n"
    "              pcsim show default > my-card.json\n"
    "  check FILE  reads the profile FILE as the programs read PCSIM_MACHINE (a path\n"
    "              has a \"/\" or ends in \".json\", else it names a built-in machine;\n"
    "              \"\" is default) and says what it gives, or names its fault\n"
    "  finds MACHINE  what scrhunt finds on MACHINE (a built-in name, a profile\n"
    "              file or rom:FILE, as PCSIM_MACHINE takes them) for each ZARDEX\n"
    "              number 14-25, as a row of the table in the machines document\n"
    "\n"
    "The programs take their machine from PCSIM_MACHINE:\n"
    "  PCSIM_MACHINE=vbe12 probex 101h\n"
    "  PCSIM_MACHINE=./my-card.json scrhunt 18\n"
    "  PCSIM_MACHINE=rom:/usr/share/seabios/vgabios-stdvga.bin probex\n"
    "\n"
    "Exit status: 0 done, 1 the profile checked is refused, 2 a command or\n"
    "machine unknown, or a machine finds cannot run.\n"
    "\n"
    "The manual: man pcsim (in the source tree: man -l docs/man/pcsim.1); the\n"
    "profile format: man pcsim, or docs/machine-profile.md.\n";

int Misuse(const std::string& fault) {
  std::fprintf(stderr, "pcsim: %s\n%s", fault.c_str(), Usage);
  return Misused;
}

// Output that cannot be written (a full disk, a closed pipe) is a fault
// worth a line, not a quiet loss.
int Written(int code) {
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::fprintf(stderr, "pcsim: cannot write standard output: %s\n", std::strerror(errno));
    return Misused;
  }
  return code;
}

int ListMachines() {
  std::vector<pcsim::MachineRow> rows;
  for (std::size_t i = 0; i < pcsim::BuiltinMachineCount; ++i) {
    const char* name = pcsim::BuiltinMachines[i].name;
    rows.push_back(pcsim::MachineRowOf(name, pcsim::LoadBuiltinMachineProfile(name)));
  }
  // By name, as a person looks one up ("qemu-cirrus" before "qemu-cirrus-lgpl").
  std::sort(rows.begin(), rows.end(),
            [](const pcsim::MachineRow& a, const pcsim::MachineRow& b) { return a.name < b.name; });
  std::fputs(pcsim::MachineTable(rows).c_str(), stdout);
  return Written(Done);
}

int ShowMachine(const std::string& name) {
  for (std::size_t i = 0; i < pcsim::BuiltinMachineTextCount; ++i) {
    const pcsim::BuiltinMachineText& machine = pcsim::BuiltinMachineTexts[i];
    if (name != machine.name) continue;
    std::fwrite(machine.text, 1, machine.size, stdout);
    return Written(Done);
  }
  std::fprintf(stderr, "pcsim: there is no built-in machine called %s (pcsim list names them)\n",
               pcsim::ShownText(name).c_str());
  return Misused;
}

int CheckProfile(const std::string& source) {
  if (source.rfind(pcsim::RomMachinePrefix, 0) == 0) {
    return Misuse("check reads machine profiles; \"" + pcsim::ShownText(source) +
                  "\" names a video ROM, which only a run of a program shows");
  }
  pcsim::MachineProfile profile;
  try {
    profile = pcsim::LoadMachineProfile(source);
    // The start lays the profile out in memory as a program's start does.
    pcsim::StartMachineWith(profile);
  } catch (const std::exception& fault) {
    std::fprintf(stderr, "pcsim: %s\n", fault.what());
    return Refused;
  }
  std::string shown = source.empty() ? pcsim::DefaultMachineName : pcsim::ShownPath(source);
  std::string summary = shown + ": the programs accept this profile\n" +
                        pcsim::MachineSummary(profile) +
                        pcsim::RomBesideAnswers(profile, source.empty() ? "default" : source);
  std::fputs(summary.c_str(), stdout);
  return Written(Done);
}

// The scrhunt installed beside this command.
std::string ScrhuntBeside() {
  std::vector<char> path(4096);
  ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
  if (length <= 0) return "scrhunt";
  std::string self(path.data(), static_cast<std::size_t>(length));
  return self.substr(0, self.rfind('/') + 1) + "scrhunt";
}

int ShowFindings(const std::string& machine) {
  try {
    // A machine the programs would refuse is named once, not in every cell.
    pcsim::StartNamedMachine(machine);
  } catch (const std::exception& fault) {
    std::fprintf(stderr, "pcsim: %s\n", fault.what());
    return Misused;
  }
  std::string shown;
  for (char c : pcsim::ShownText(machine.empty() ? "default" : machine)) {
    shown += c == '|' ? std::string("\\|") : c == '`' ? std::string("'") : std::string(1, c);
  }
  std::string table;
  try {
    table =
        pcsim::FindingsHeading() + pcsim::FindingsRow(ScrhuntBeside(), machine, "`" + shown + "`");
  } catch (const std::exception& fault) {
    std::fprintf(stderr, "pcsim: %s\n", fault.what());
    return Misused;
  }
  std::fputs(table.c_str(), stdout);
  return Written(Done);
}

int RunCommand(int argc, char** argv) {
  if (argc < 2) return Misuse("a command is needed");
  std::string command = argv[1];
  if (argc == 2 && command == "--help") {
    std::string text = std::string(Usage) + Help;
    std::fputs(text.c_str(), stdout);
    return Written(Done);
  }
  if (argc == 2 && command == "--version") {
    std::string text = pcsim::VersionLine("pcsim") + "\n" + pcsim::CopyrightLines;
    std::fputs(text.c_str(), stdout);
    return Written(Done);
  }
  if (command == "list" && argc == 2) return ListMachines();
  if (command == "show" && argc == 3) return ShowMachine(argv[2]);
  if (command == "check" && argc == 3) return CheckProfile(argv[2]);
  if (command == "finds" && argc == 3) return ShowFindings(argv[2]);
  if (command == "list" || command == "show" || command == "check" || command == "finds") {
    return Misuse("wrong number of arguments for " + command);
  }
  return Misuse("unknown command \"" + pcsim::ShownText(command) + "\"");
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return RunCommand(argc, argv);
  } catch (const std::exception& fault) {
    // A built-in profile that does not read back: the build is broken.
    std::fprintf(stderr, "pcsim: %s\n", fault.what());
    return Misused;
  }
}
