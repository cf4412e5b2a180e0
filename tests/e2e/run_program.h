// Runs a host program of build/bin as a user would: arguments, a machine
// profile, keys on standard input; collects what it printed and its exit code.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "e2e/cases/e2e_case.h"  // Crlf

// Where a run's standard output goes: the pipe the test reads, a file
// (ProgramRun::outputPath, /dev/full too), nowhere (closed) or a pipe whose
// reader has gone. SIGPIPE and SIGXFSZ are ignored in a run that can meet
// them (a broken pipe, a file-size limit), as a caller may have them.
enum class OutputTo { Pipe, File, Closed, BrokenPipe };

struct ProgramRun {
  std::string program;            // "scrhunt", "probex", "orva"
  std::vector<std::string> args;  // the command line, word by word
  std::string machine;            // PCSIM_MACHINE: a built-in name or a path ("" = unset)
  std::string keys;               // standard input (a pipe): one byte per key
  bool trace = false;             // PCSIM_TRACE=1
  // Further environment variables, set for this run only.
  std::vector<std::pair<std::string, std::string>> environment = {};
  bool errorsWithOutput = false;  // standard error into the pipe of standard output
  OutputTo outputTo = OutputTo::Pipe;
  std::string outputPath = "";  // for OutputTo::File
  // RLIMIT_FSIZE of the run, in bytes (0: the test's own).
  unsigned long fileSizeLimit = 0;
};

struct ProgramResult {
  std::string out;  // standard output
  std::string err;  // standard error
  int exitCode = -1;
  bool timedOut = false;
};

// With ZT_E2E_ON_CAPTURES=1 every program but VIDCAP runs instead on
// VIDCAP's capture of the machine named, so the same cases show that a
// capture replays what its machine answers.
ProgramResult Run(const ProgramRun& run);
bool OnCaptures();
// Marks the tests that `pattern` names (as GoogleTest's filter takes it)
// as meaning nothing on a capture: the run on captures lists none of them
// (e2e_main.cpp). Written beside the tests, in a file-scope constant.
bool NotOnCaptures(const char* pattern);
// Every pattern so marked.
const std::vector<std::string>& NotOnCapturesPatterns();
// On the machine named, captures or not.
ProgramResult RunAsGiven(const ProgramRun& run);
// The same under a name that gtest's Test::Run does not hide inside a TEST
// body (there, write Launch(...) or ::Run(...)).
inline ProgramResult Launch(const ProgramRun& run) {
  return Run(run);
}

// A path in the test's temporary folder that no other test process uses
// (the suite runs twice at once: on the machines and on their captures),
// for a file the test makes, and removes, itself.
std::string ProcessTempPath(const std::string& name);

// The whole of a file; empty when it cannot be read.
std::string FileText(const std::string& path);

// A file of the test's own holding `contents`, at ProcessTempPath(name),
// removed when the object goes.
class TempFile {
 public:
  TempFile(const std::string& name, const std::string& contents);
  ~TempFile();
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// The lines of standard error that the trace wrote (those beginning "INT ").
std::vector<std::string> TraceLines(const std::string& err);
