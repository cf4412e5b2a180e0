/*
 * Starts programs with their standard streams on files, waits for them, and looks after a run's
 * scratch folder. RunProcess polls the child from StartProcess and hands it to StopProcess at the
 * deadline. A child that fails before its program runs exits with 126 or 127, not -1.
 */
#include "tests/dos/runner/processes.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace fs = std::filesystem;

namespace dos_runner {

pid_t StartProcess(const Process& process) {
  // Text still buffered would be copied by fork and written again by the child.
  std::fflush(stdout);
  std::fflush(stderr);
  pid_t child = fork();
  if (child != 0) return child;
  if (!std::freopen(process.input.c_str(), "rb", stdin) ||
      !std::freopen(process.out.c_str(), "wb", stdout) ||
      !std::freopen(process.err.c_str(), "wb", stderr)) {
    _exit(126);
  }
  // Cleared before the process's own settings go in, so those survive.
  for (const char* name : {"PCSIM_TSR", "PCSIM_TRACE", "PCSIM_SCREENSHOTS", "PCSIM_MACHINE"}) {
    unsetenv(name);
  }
  for (const std::string& setting : process.environment) {
    putenv(const_cast<char*>(setting.c_str()));
  }
  std::vector<char*> args;
  for (const std::string& arg : process.argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  execvp(args[0], args.data());
  _exit(127);
}

void StopProcess(pid_t child) {
  // kill takes -1 as every process it may signal, 0 as the caller's group.
  if (child <= 0) return;
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
}

int RunProcess(const Process& process) {
  pid_t child = StartProcess(process);
  if (child < 0) return -1;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(process.seconds);
  // Short runs end within a few milliseconds; the pause grows for long ones.
  auto pause = std::chrono::milliseconds(1);
  for (;;) {
    int status = 0;
    // With no limit this blocks, so the deadline, already past, is not reached.
    pid_t ended = waitpid(child, &status, process.seconds > 0 ? WNOHANG : 0);
    if (ended == child) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (ended < 0) return -1;
    if (std::chrono::steady_clock::now() >= deadline) {
      StopProcess(child);
      return -1;
    }
    std::this_thread::sleep_for(pause);
    // Doubles from 1 ms to 64, since 32 is still below 50.
    if (pause < std::chrono::milliseconds(50)) pause *= 2;
  }
}

WorkFolder::WorkFolder(const std::string& name)
    : path_(fs::temp_directory_path() / ("zt-" + name + "-" + std::to_string(getpid()))) {
  fs::remove_all(path_);
  fs::create_directories(path_);
}

void WorkFolder::Close(bool passed) const {
  if (passed) {
    fs::remove_all(path_);
  } else {
    std::printf("the run's files are kept in %s\n", path_.string().c_str());
  }
}

}  // namespace dos_runner
