#include "common/registers.h"
#include "probex/report_mode.h"

namespace {
constexpr int32_t EndOfList = 0xFFFF;
// Every word of a segment once: a list that has not ended by then never
// will, since the walk would only go round the same words again.
constexpr uint16_t MostModeListEntries = 0x8000;
}  // namespace

bool FindModeInList(int32_t ModeValue, uint16_t ModeListSegment, uint16_t ModeListOffset) {
  uint16_t offset = ModeListOffset;
  for (uint16_t EntriesRead = 0; EntriesRead < MostModeListEntries; ++EntriesRead) {
    int32_t ListEntry = PeekWord(ModeListSegment, offset);
    // FFFFh closes the list before it could match anything.
    if (ListEntry == EndOfList) return false;
    if (ListEntry == ModeValue) return true;
    // The list stays within its segment.
    offset = static_cast<uint16_t>(offset + 2);
  }
  return false;
}
