/*
 * Hands out real-mode memory from the program's segment and writes the command tail in its prefix.
 * ReserveArenaBlock only moves one shared offset upward; no single block can be given back.
 * ResetProgramMemory returns the offset to the start, after which the addresses of earlier blocks
 * are handed out again. The functions outside the namespace offer the same segment and arena to
 * the programs.
 */
#include "platform/host/program_memory.h"

#include <stdexcept>

#include "common/exit_codes.h"  // MachineFaultExitCode
#include "common/platform.h"
#include "platform/host/base/machine_stop.h"
#include "platform/host/hardware/memory.h"

namespace pcsim {
namespace {

constexpr uint32_t ArenaStart = 0x4000;
constexpr uint32_t ArenaEnd = 0x10000;
constexpr uint32_t ParagraphBytes = 16;

uint32_t NextFreeOffset = ArenaStart;

}  // namespace

FarAddress ReserveArenaBlock(uint16_t bytes) {
  // The first test catches a request for 0 bytes in a full arena, where the cast below would turn
  // 10000h into offset 0, the prefix itself.
  if (NextFreeOffset >= ArenaEnd || NextFreeOffset + bytes > ArenaEnd) {
    StopMachine(MachineFaultExitCode, "the program asked for " + std::to_string(bytes) +
                                          " bytes of real-mode memory, but only " +
                                          std::to_string(ArenaEnd - NextFreeOffset) +
                                          " are left in its segment");
  }
  FarAddress block{ProgramSegment, static_cast<uint16_t>(NextFreeOffset)};
  FillFarBytes(block, bytes, 0);
  // Rounds up to a paragraph: 20 bytes at 4000h end at 4014h, so the next block starts at 4020h.
  NextFreeOffset = (NextFreeOffset + bytes + ParagraphBytes - 1) / ParagraphBytes * ParagraphBytes;
  return block;
}

void ResetProgramMemory() {
  NextFreeOffset = ArenaStart;
  WriteCommandTail("");
}

void WriteCommandTail(const std::string& tail) {
  if (tail.size() > LongestCommandTail) {
    throw std::runtime_error("the command line is " + std::to_string(tail.size()) +
                             " characters long; DOS passes at most 126");
  }
  PokeByte(ProgramSegment, program_segment_prefix::CommandTailLength,
           static_cast<uint8_t>(tail.size()));
  uint16_t offset = program_segment_prefix::CommandTail;
  for (char c : tail) PokeByte(ProgramSegment, offset++, static_cast<uint8_t>(c));
  // The length byte does not count this carriage return: the tail "AB" is stored as 02 41 42 0D.
  PokeByte(ProgramSegment, offset, '\r');
}

}  // namespace pcsim

uint16_t ProgramDataSegment() {
  return pcsim::ProgramSegment;
}

uint16_t ProgramSegmentPrefix() {
  return pcsim::ProgramSegment;
}

FarAddress ReserveRealModeMemory(uint16_t bytes) {
  return pcsim::ReserveArenaBlock(bytes);
}
