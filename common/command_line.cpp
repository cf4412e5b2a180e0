/*
 * Builds the command-line text from the tail in the program segment prefix, byte by byte.
 */
#include "console.h"
#include "platform.h"  // ProgramSegmentPrefix
#include "program_segment_prefix.h"

namespace {
using namespace program_segment_prefix;
}  // namespace

Text CommandLineText() {
  uint16_t psp = ProgramSegmentPrefix();
  uint8_t length = PeekByte(psp, CommandTailLength);
  // The stored count is capped so the loop cannot run past the tail's room.
  if (length > CommandTailRoom) length = CommandTailRoom;
  Text tail;
  for (uint8_t i = 0; i < length; ++i) {
    uint8_t code = PeekByte(psp, static_cast<uint16_t>(CommandTail + i));
    if (code == '\r' || code == 0) break;
    tail.Append(code);
  }
  return UpperCased(WithoutLeadingBlanks(tail));
}
