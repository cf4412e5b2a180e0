// The program segment prefix that DOS puts before a .COM program: the
// command tail the programs read and the simulated PC writes. Offsets are
// in the prefix's segment.
#pragma once

#include <cstdint>

namespace program_segment_prefix {
// A .COM program begins right after the prefix's 256 bytes.
constexpr uint16_t Bytes = 0x100;

// A length byte, the characters, then a carriage return.
constexpr uint16_t CommandTailLength = 0x80;
constexpr uint16_t CommandTail = 0x81;
// The bytes from the tail's start to the end of the prefix at FFh.
constexpr uint8_t CommandTailRoom = 127;
// What DOS passes: the room less the carriage return.
constexpr uint8_t LongestCommandTail = 126;
}  // namespace program_segment_prefix
