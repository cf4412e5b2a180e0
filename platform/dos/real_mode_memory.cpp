// The buffers the programs hand to the BIOS: blocks of a static arena in
// the program's own segment, each starting on a paragraph boundary, never
// given back.
#include <cstdint>

#include "common/exit_codes.h"  // MachineFaultExitCode
#include "common/platform.h"
#include "platform/dos/exit_with_message.h"

namespace {

constexpr uint16_t ArenaBytes = 1024;  // the programs ask for 768 at most
constexpr uint16_t ParagraphBytes = 16;

alignas(ParagraphBytes) uint8_t Arena[ArenaBytes];
uint16_t ArenaUsed = 0;

}  // namespace

FarAddress ReserveRealModeMemory(uint16_t bytes) {
  if (bytes > ArenaBytes - ArenaUsed) {
    StopProgram(MachineFaultExitCode, "Not enough memory for the program's BIOS buffers.");
  }
  uint8_t* block = Arena + ArenaUsed;
  for (uint16_t i = 0; i < bytes; ++i) block[i] = 0;
  // What is left is a whole number of paragraphs, so the rounded block fits.
  ArenaUsed = static_cast<uint16_t>(ArenaUsed +
                                    (bytes + ParagraphBytes - 1) / ParagraphBytes * ParagraphBytes);
  FarAddress address;
  address.segment = ProgramDataSegment();
  address.offset = static_cast<uint16_t>(reinterpret_cast<uintptr_t>(block));
  return address;
}
