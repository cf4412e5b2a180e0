// The start-up cost of a host program: runs it and /bin/true in turn, many
// times, and prints the median wall time of each, their ratio and the
// program's peak resident memory. A benchmark for `make bench`, not a test.
//
//   start_time RUNS PROGRAM [ARGUMENTS...]
//
// Output, one line: median-program-us median-true-us ratio peak-rss-kb.
// The program's standard input is /dev/null and its output is discarded,
// so it runs as it would on pipes.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

extern char** environ;

namespace {

struct Run {
  double microseconds = 0;
  long peakResidentKb = 0;
};

bool RunOnce(char* const* argv, Run& run) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  auto start = std::chrono::steady_clock::now();
  pid_t child = 0;
  int failed = posix_spawn(&child, argv[0], &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) return false;
  int status = 0;
  rusage usage = {};
  if (wait4(child, &status, 0, &usage) != child) return false;
  auto end = std::chrono::steady_clock::now();
  run.microseconds = std::chrono::duration<double, std::micro>(end - start).count();
  run.peakResidentKb = usage.ru_maxrss;
  return WIFEXITED(status);
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  size_t middle = values.size() / 2;
  return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s RUNS PROGRAM [ARGUMENTS...]\n", argv[0]);
    return 2;
  }
  int runs = std::atoi(argv[1]);
  if (runs < 1) runs = 1;
  char trueProgram[] = "/bin/true";
  char* trueArgv[] = {trueProgram, nullptr};
  std::vector<double> programTimes;
  std::vector<double> trueTimes;
  long peakResidentKb = 0;
  // A few unmeasured pairs first, so both have their files in the cache.
  for (int i = -5; i < runs; ++i) {
    Run program;
    Run baseline;
    if (!RunOnce(argv + 2, program) || !RunOnce(trueArgv, baseline)) {
      std::fprintf(stderr, "%s: cannot run %s\n", argv[0], argv[2]);
      return 1;
    }
    if (i < 0) continue;
    programTimes.push_back(program.microseconds);
    trueTimes.push_back(baseline.microseconds);
    peakResidentKb = std::max(peakResidentKb, program.peakResidentKb);
  }
  double programMedian = Median(programTimes);
  double trueMedian = Median(trueTimes);
  std::printf("%.0f %.0f %.2f %ld\n", programMedian, trueMedian, programMedian / trueMedian,
              peakResidentKb);
  return 0;
}
