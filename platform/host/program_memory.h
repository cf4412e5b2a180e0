// The running program's segment: its program segment prefix with the
// command tail, and the arena its real-mode buffers come from.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "common/program_segment_prefix.h"
#include "common/registers.h"  // FarAddress

namespace pcsim {

constexpr uint16_t ProgramSegment = 0x1000;
// What fits between the length byte and the carriage return before the end
// of the prefix.
constexpr std::size_t LongestCommandTail = program_segment_prefix::LongestCommandTail;

// Zero-filled blocks from 1000:4000 up, paragraph-aligned, in the order
// asked for, so every run gets the same addresses; when the segment is
// used up the program stops (exit code 2).
FarAddress ReserveArenaBlock(uint16_t bytes);

// An empty command tail and an unused arena.
void ResetProgramMemory();
// Writes the tail at 1000:0080 (length byte, characters, 0Dh); a tail over
// 126 bytes throws std::runtime_error.
void WriteCommandTail(const std::string& tail);

}  // namespace pcsim
