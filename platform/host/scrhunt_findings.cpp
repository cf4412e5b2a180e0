#include "platform/host/scrhunt_findings.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <vector>

extern char** environ;

namespace pcsim {
namespace {

// Far more than any run prints; a program that prints on is cut there.
constexpr std::size_t LongestOutput = 1 << 20;

struct Column {
  int number;
  std::string keys;  // the reply to the hardware question, if any
  std::string heading;
};

// The 256-colour numbers twice, with each answer to "HARDWARE (1) OR BIOS
// (0)"; the others once.
std::vector<Column> Columns() {
  std::vector<Column> columns;
  for (int number = 14; number <= 25; ++number) {
    if (number <= 22 && number % 2 == 0) {
      columns.push_back({number, "1\r\n", std::to_string(number) + " H"});
      columns.push_back({number, "0\r\n", std::to_string(number) + " B"});
    } else {
      columns.push_back({number, "", std::to_string(number)});
    }
  }
  return columns;
}

// The run's environment: the caller's without its PCSIM_ settings (a trace,
// screenshots or an overlay would change what the run shows), and the
// machine asked for.
std::vector<std::string> RunEnvironment(const std::string& machine) {
  std::vector<std::string> settings;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    if (std::strncmp(*entry, "PCSIM_", 6) != 0) settings.push_back(*entry);
  }
  settings.push_back("PCSIM_MACHINE=" + machine);
  return settings;
}

// SCRHUNT's standard output for `number` with `keys` typed, as a pipe
// gives them: no shell in between, so a machine's name is only a name.
std::string RunScrhunt(const std::string& scrhunt, const std::string& machine, int number,
                       const std::string& keys) {
  int input[2];
  int output[2];
  if (pipe2(input, O_CLOEXEC) != 0) throw std::runtime_error(std::strerror(errno));
  if (pipe2(output, O_CLOEXEC) != 0) {
    close(input[0]);
    close(input[1]);
    throw std::runtime_error(std::strerror(errno));
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::string argument = std::to_string(number);
  char* const arguments[] = {const_cast<char*>(scrhunt.c_str()), argument.data(), nullptr};
  std::vector<std::string> settings = RunEnvironment(machine);
  std::vector<char*> environment;
  for (std::string& setting : settings) environment.push_back(setting.data());
  environment.push_back(nullptr);
  pid_t child = 0;
  int spawned =
      posix_spawn(&child, scrhunt.c_str(), &actions, nullptr, arguments, environment.data());
  posix_spawn_file_actions_destroy(&actions);
  close(input[0]);
  close(output[1]);
  if (spawned != 0) {
    close(input[1]);
    close(output[0]);
    throw std::runtime_error("cannot run " + scrhunt + ": " + std::strerror(spawned));
  }
  // A few bytes: the pipe holds them whether or not the program reads. A
  // program that has already ended has closed its end, so the write may
  // fail: what it printed is the answer all the same.
  std::string typed = keys + " YN";
  struct sigaction ignore = {};
  ignore.sa_handler = SIG_IGN;
  struct sigaction before = {};
  sigaction(SIGPIPE, &ignore, &before);
  ssize_t ignored = write(input[1], typed.data(), typed.size());
  (void)ignored;
  sigaction(SIGPIPE, &before, nullptr);
  close(input[1]);
  std::string out;
  char bytes[4096];
  ssize_t got;
  while ((got = read(output[0], bytes, sizeof bytes)) != 0) {
    if (got < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (out.size() < LongestOutput) out.append(bytes, static_cast<std::size_t>(got));
  }
  close(output[0]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return out;
}

// The mode in "...<lead>105h...", with its h; empty when the lead is absent.
std::string ModeAfter(const std::string& out, const std::string& lead) {
  std::size_t at = out.find(lead);
  if (at == std::string::npos) return "";
  at += lead.size();
  std::size_t end = out.find('h', at);
  return end == std::string::npos ? "" : out.substr(at, end - at + 1);
}

// One cell: the mode found ("105h"), a 256-colour mode for a 16-colour
// number ("103h, 256 colours"), "none", with "by eye" when it asked the
// user (the first candidate accepted); "?" for any other ending.
std::string Finding(const std::string& out) {
  std::string eye = out.find("  Hello.  I was unable") != std::string::npos ? ", by eye" : "";
  std::string found = ModeAfter(out, "Found bios mode ");
  if (!found.empty()) return found + eye;
  std::string substitute = ModeAfter(out, "but I found bios\r\nmode ");
  if (!substitute.empty()) return substitute + ", 256 colours" + eye;
  if (out.find("Couldn't find VESA mode.") != std::string::npos) return "none" + eye;
  return "?";
}

}  // namespace

std::string FindingsHeading() {
  std::string heading = "| machine |";
  std::string rule = "|---|";
  for (const Column& column : Columns()) {
    heading += " " + column.heading + " |";
    rule += "---|";
  }
  return heading + "\n" + rule + "\n";
}

std::string FindingsRow(const std::string& scrhunt, const std::string& machine,
                        const std::string& shown) {
  std::string row = "| " + shown + " |";
  for (const Column& column : Columns()) {
    row += " " + Finding(RunScrhunt(scrhunt, machine, column.number, column.keys)) + " |";
  }
  return row + "\n";
}

}  // namespace pcsim
