// What the back ends of the DOS runner share: a scratch folder for a run,
// kept when something failed, and the programs they start (DOSBox, QEMU,
// the Linux programs) with their files and a time limit.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace dos_runner {

struct Process {
  std::vector<std::string> argv;
  // NAME=VALUE, for this process alone; the caller's settings of the
  // simulated PC are never passed on.
  std::vector<std::string> environment = {};
  std::filesystem::path input = "/dev/null";
  std::filesystem::path out = "/dev/null";
  std::filesystem::path err = "/dev/null";
  int seconds = 0;  // killed at this limit (SIGKILL: some hangs ignore SIGTERM); 0 for none
};

// The child's process id, or -1 when it cannot be started.
pid_t StartProcess(const Process& process);
// Kills a child that has not ended, and reaps it.
void StopProcess(pid_t child);
// Runs the process to its end: its exit status, or -1 when it did not exit
// by itself (killed at the time limit, a signal, not started).
int RunProcess(const Process& process);

// A fresh folder of the system's temporary folder for one run,
// zt-NAME-PID, emptied first.
class WorkFolder {
 public:
  explicit WorkFolder(const std::string& name);
  const std::filesystem::path& Path() const { return path_; }
  // Removes the folder after a run that passed; after one that failed it
  // stays, and a line says where.
  void Close(bool passed) const;

 private:
  std::filesystem::path path_;
};

}  // namespace dos_runner
