#include "common/registers.h"
#include "probex/report_mode.h"

namespace {
constexpr int32_t EndOfList = 0xFFFF;
constexpr uint16_t LastWordOffset = 0xFFFE;
}  // namespace

bool FindModeInList(int32_t ModeValue, uint16_t ModeListSegment, uint16_t ModeListOffset) {
  uint16_t offset = ModeListOffset;
  for (;;) {
    // The word would straddle the segment's end: the list ends here unclosed.
    if (offset > LastWordOffset) return false;
    int32_t ListEntry = PeekWord(ModeListSegment, offset);
    // FFFFh closes the list before it could match anything.
    if (ListEntry == EndOfList) return false;
    if (ListEntry == ModeValue) return true;
    // The last whole word of the segment has been read.
    if (offset == LastWordOffset) return false;
    offset = static_cast<uint16_t>(offset + 2);
  }
}
