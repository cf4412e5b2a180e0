// Runs a host program of build/bin as a user would: arguments, a machine
// profile, keys on standard input; collects what it printed and its exit code.
#pragma once

#include <string>
#include <vector>

struct ProgramRun {
  std::string program;            // "scrhunt", "probex", "orva"
  std::vector<std::string> args;  // the command line, word by word
  std::string machine;            // PCSIM_MACHINE: a built-in name or a path ("" = unset)
  std::string keys;               // standard input (a pipe): one byte per key
  bool trace = false;             // PCSIM_TRACE=1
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
