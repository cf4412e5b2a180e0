#include "run_program.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include <gtest/gtest.h>

namespace {

// Only a guard against a hang, never a speed check: the slowest run that
// passes (a hostile ROM spending its budgets, under the sanitizers) takes
// a few seconds on one core, and more on a busy machine.
constexpr int TimeLimitSeconds = 120;

void Drain(int fd, std::string& into, bool& open) {
  char chunk[4096];
  ssize_t got = read(fd, chunk, sizeof chunk);
  if (got > 0) {
    into.append(chunk, static_cast<size_t>(got));
  } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
    open = false;
  }
}

// VIDCAP's captures of the machines this process ran on, removed at exit.
class Captures {
 public:
  ~Captures() {
    for (const auto& [machine, path] : paths_) std::remove(path.c_str());
  }

  // The capture of `machine`; a machine VIDCAP cannot run on (a bad
  // profile) stays as it is, since its refusal is what such a case tests.
  std::string Of(const std::string& machine) {
    auto known = paths_.find(machine);
    if (known != paths_.end()) return known->second;
    ProgramResult capture = RunAsGiven(ProgramRun{"vidcap", {}, machine, "", false});
    if (capture.exitCode != 0 || capture.timedOut) return machine;
    std::string path = std::string(ZT_CAPTURE_DIR) + "/capture-" + std::to_string(getpid()) + "-" +
                       std::to_string(paths_.size()) + ".json";
    std::ofstream(path, std::ios::binary) << capture.out;
    paths_[machine] = path;
    return path;
  }

 private:
  std::map<std::string, std::string> paths_;
};

}  // namespace

std::string ProcessTempPath(const std::string& name) {
  return ::testing::TempDir() + std::to_string(getpid()) + "-" + name;
}

std::string FileText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TempFile::TempFile(const std::string& name, const std::string& contents)
    : path_(ProcessTempPath(name)) {
  std::ofstream(path_, std::ios::binary) << contents;
}

TempFile::~TempFile() {
  std::remove(path_.c_str());
}

bool OnCaptures() {
  const char* setting = std::getenv("ZT_E2E_ON_CAPTURES");
  return setting != nullptr && std::string(setting) == "1";
}

namespace {

std::vector<std::string>& Patterns() {
  static std::vector<std::string> patterns;
  return patterns;
}

}  // namespace

bool NotOnCaptures(const char* pattern) {
  Patterns().push_back(pattern);
  return true;
}

const std::vector<std::string>& NotOnCapturesPatterns() {
  return Patterns();
}

namespace {

// This process's environment with the machine, the trace and the run's
// own settings, and without the settings a caller may have that would
// change the programs.
std::vector<std::string> ProgramEnvironment(const ProgramRun& run) {
  std::map<std::string, std::string> settings;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    std::string setting = *entry;
    std::size_t equals = setting.find('=');
    if (equals != std::string::npos)
      settings[setting.substr(0, equals)] = setting.substr(equals + 1);
  }
  for (const char* name : {"PCSIM_MACHINE", "PCSIM_TRACE", "PCSIM_SCREENSHOTS", "PCSIM_TSR"}) {
    settings.erase(name);
  }
  if (!run.machine.empty()) settings["PCSIM_MACHINE"] = run.machine;
  if (run.trace) settings["PCSIM_TRACE"] = "1";
  for (const auto& [name, value] : run.environment) settings[name] = value;
  std::vector<std::string> environment;
  for (const auto& [name, value] : settings) environment.push_back(name + "=" + value);
  return environment;
}

}  // namespace

ProgramResult Run(const ProgramRun& run) {
  if (!OnCaptures() || run.program == "vidcap") return RunAsGiven(run);
  static Captures captures;
  ProgramRun onCapture = run;
  onCapture.machine = captures.Of(run.machine);
  return RunAsGiven(onCapture);
}

ProgramResult RunAsGiven(const ProgramRun& run) {
  ProgramResult result;
  int in[2], out[2], err[2], broken[2] = {-1, -1};
  if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) return result;
  if (run.outputTo == OutputTo::BrokenPipe) {
    if (pipe(broken) != 0) return result;
    close(broken[0]);  // no reader, ever
  }
  std::string path = std::string(ZT_PROGRAM_DIR) + "/" + run.program;

  // Spawned rather than forked: a copy of this process (large under the
  // sanitizers) for each run cost more than many a run itself.
  std::vector<std::string> environment = ProgramEnvironment(run);
  std::vector<char*> envp;
  for (std::string& setting : environment) envp.push_back(setting.data());
  envp.push_back(nullptr);
  std::vector<char*> argv;
  argv.push_back(path.data());
  for (const std::string& arg : run.args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  posix_spawn_file_actions_adddup2(&actions, run.errorsWithOutput ? out[1] : err[1], 2);
  switch (run.outputTo) {
    case OutputTo::Pipe:
      posix_spawn_file_actions_adddup2(&actions, out[1], 1);
      break;
    case OutputTo::File:
      posix_spawn_file_actions_addopen(&actions, 1, run.outputPath.c_str(),
                                       O_WRONLY | O_CREAT | O_TRUNC, 0600);
      break;
    case OutputTo::Closed:
      posix_spawn_file_actions_addclose(&actions, 1);
      break;
    case OutputTo::BrokenPipe:
      posix_spawn_file_actions_adddup2(&actions, broken[1], 1);
      posix_spawn_file_actions_addclose(&actions, broken[1]);
      break;
  }
  for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) {
    posix_spawn_file_actions_addclose(&actions, fd);
  }
  // The test ignores both signals for good (it writes the keys to a pipe
  // the program may have left); a run gets them as a shell gives them,
  // but for the runs that are to meet them.
  signal(SIGPIPE, SIG_IGN);
  signal(SIGXFSZ, SIG_IGN);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  if (run.outputTo != OutputTo::BrokenPipe) sigaddset(&defaults, SIGPIPE);
  if (run.fileSizeLimit == 0) sigaddset(&defaults, SIGXFSZ);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  // The child takes the limit from this process as it starts, and this
  // process writes nothing meanwhile (posix_spawn returns once the child
  // runs the program).
  rlimit ownLimit = {};
  getrlimit(RLIMIT_FSIZE, &ownLimit);
  if (run.fileSizeLimit != 0) {
    rlimit limit = ownLimit;
    limit.rlim_cur = run.fileSizeLimit;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  pid_t child = -1;
  if (posix_spawn(&child, path.c_str(), &actions, &attributes, argv.data(), envp.data()) != 0) {
    // As a shell says of a program it cannot start.
    child = -1;
    result.exitCode = 127;
  }
  if (run.fileSizeLimit != 0) setrlimit(RLIMIT_FSIZE, &ownLimit);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (broken[1] >= 0) close(broken[1]);
  close(in[0]);
  if (child < 0) {
    // No program: nothing to read, and kill(-1, ...) at the time limit
    // would signal every process of the user.
    for (int fd : {in[1], out[0], out[1], err[0], err[1]}) close(fd);
    return result;
  }
  close(out[1]);
  close(err[1]);

  // Write the keys in one go (small) and close, so the program sees the end.
  size_t written = 0;
  while (written < run.keys.size()) {
    ssize_t put = write(in[1], run.keys.data() + written, run.keys.size() - written);
    if (put <= 0) break;
    written += static_cast<size_t>(put);
  }
  close(in[1]);

  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(TimeLimitSeconds);
  bool outOpen = true, errOpen = true;
  while (outOpen || errOpen) {
    // A stream at its end is left out (a negative fd), or poll would
    // report its hang-up at once, over and over, until the other ends.
    pollfd fds[2] = {{outOpen ? out[0] : -1, POLLIN, 0}, {errOpen ? err[0] : -1, POLLIN, 0}};
    int ready = poll(fds, 2, 200);
    if (ready > 0) {
      if (outOpen && (fds[0].revents & (POLLIN | POLLHUP))) Drain(out[0], result.out, outOpen);
      if (errOpen && (fds[1].revents & (POLLIN | POLLHUP))) Drain(err[0], result.err, errOpen);
    }
    if (std::chrono::steady_clock::now() > deadline) {
      kill(child, SIGKILL);
      result.timedOut = true;
      break;
    }
  }
  close(out[0]);
  close(err[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  return result;
}

std::vector<std::string> TraceLines(const std::string& err) {
  std::vector<std::string> lines;
  std::istringstream stream(err);
  std::string line;
  while (std::getline(stream, line)) {
    constexpr std::string_view Prefix = "pcsim: INT ";
    if (line.rfind(Prefix, 0) == 0) lines.push_back(line.substr(Prefix.size() - 4));
  }
  return lines;
}
