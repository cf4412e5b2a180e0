// Runs a host program of build/bin as a user would: arguments, a machine
// profile, keys on standard input; collects what it printed and its exit code.
#pragma once

#include <string>
#include <utility>
#include <vector>

struct ProgramRun {
  std::string program;            // "scrhunt", "probex", "orva"
  std::vector<std::string> args;  // the command line, word by word
  std::string machine;            // PCSIM_MACHINE: a built-in name or a path ("" = unset)
  std::string keys;               // standard input (a pipe): one byte per key
  bool trace = false;             // PCSIM_TRACE=1
  // Further environment variables, set for this run only.
  std::vector<std::pair<std::string, std::string>> environment = {};
  bool errorsWithOutput = false;  // standard error into the pipe of standard output
};

struct ProgramResult {
  std::string out;  // standard output
  std::string err;  // standard error
  int exitCode = -1;
  bool timedOut = false;
};

ProgramResult Run(const ProgramRun& run);
// The same under a name that gtest's Test::Run does not hide inside a TEST
// body (there, write Launch(...) or ::Run(...)).
inline ProgramResult Launch(const ProgramRun& run) {
  return Run(run);
}

// A transcript written with "\n" line ends, as the programs write it: CR LF.
std::string Crlf(const std::string& lines);
// The path of a test machine profile of tests/machines ("vbe12-text.json").
std::string TestMachine(const std::string& fileName);
// The lines of standard error that the trace wrote (those beginning "INT ").
std::vector<std::string> TraceLines(const std::string& err);
