#include "console.h"
#include "platform.h"  // ProgramSegmentPrefix

namespace {
constexpr uint16_t CommandTailLength = 0x80;
constexpr uint16_t CommandTailStart = 0x81;
constexpr uint8_t LongestTail = 127;
}  // namespace

Text CommandLineText() {
  uint16_t psp = ProgramSegmentPrefix();
  uint8_t length = PeekByte(psp, CommandTailLength);
  if (length > LongestTail) length = LongestTail;
  Text tail;
  for (uint8_t i = 0; i < length; ++i) {
    uint8_t code = PeekByte(psp, static_cast<uint16_t>(CommandTailStart + i));
    if (code == '\r' || code == 0) break;
    tail.Append(code);
  }
  return UpperCased(WithoutLeadingBlanks(tail));
}
