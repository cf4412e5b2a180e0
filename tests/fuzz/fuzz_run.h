// How every fuzz run ends: with how the program (or the reader) came to
// its end, and the machine put back empty.
#pragma once

#include <string>

#include "tests/support/test_machine.h"  // RunEnd

namespace fuzz {

// Puts an empty machine back, so that a run frees within itself all it
// allocated: libFuzzer runs an input again, and LeakSanitizer over the
// whole heap, after every run that allocated more than it freed, which a
// machine left standing until the next run's start would make most runs.
// `end` says how the run ended, for LookAtFinishedRun; `started`, whether
// the run started a machine (a profile refused starts none).
void FinishRun(const std::string& end, bool started = true);
std::string EndText(const pcsim::RunEnd& end);

// Called by FinishRun before the machine is put back, when set: the
// put-back check (fuzz_replay.cpp) looks at the machine there.
inline void (*LookAtFinishedRun)(const std::string& end, bool started) = nullptr;

}  // namespace fuzz
