// Stops of the platform itself (input ended, memory used up): a line on
// the screen through standard error, so a redirected transcript stays as
// the program wrote it, then the exit with `code`.
#pragma once

#include <cstdint>

[[noreturn]] void StopProgram(uint8_t code, const char* message);
// A write to `handle` (1: standard output, 2: the console) that failed or
// fell short: its line on the screen, then the exit with
// WriteFailedExitCode (common/exit_codes.h).
[[noreturn]] void StopOnFailedWrite(uint16_t handle);
