// Far memory and the real-mode arena: linear addressing through any
// segment:offset, memory outside the program's segment, paragraph-aligned
// zero-filled blocks, and the stop when the arena is full; the stack in a
// block under 64K.
#include "common/buffer.h"
#include "common/platform.h"
#include "common/registers.h"
#include "tests/dos/platform_check/check_result.h"

namespace {

bool AllZero(const RealModeBuffer& buffer) {
  for (uint16_t i = 0; i < buffer.Size(); ++i) {
    if (buffer.Byte(i) != 0) return false;
  }
  return true;
}

}  // namespace

void RunMemoryChecks() {
  static RealModeBuffer first(100);
  static RealModeBuffer second(1);
  Report("blocks in the program's segment",
         first.Segment() == ProgramDataSegment() && second.Segment() == ProgramDataSegment());
  Report("blocks on paragraph boundaries, apart",
         first.Offset() % 16 == 0 && second.Offset() % 16 == 0 &&
             second.Offset() >= first.Offset() + 112,
         Hex(first.Offset()) + " " + Hex(second.Offset()));
  Report("blocks zero-filled", AllZero(first) && AllZero(second));

  // The same byte through another segment:offset pair.
  PokeByte(first.Segment(), static_cast<uint16_t>(first.Offset() + 20), 0x5A);
  uint8_t alias = PeekByte(static_cast<uint16_t>(first.Segment() + 1),
                           static_cast<uint16_t>(first.Offset() + 4));
  Report("poke and peek by linear address", alias == 0x5A && first.Byte(20) == 0x5A, Hex(alias));

  // The BIOS data area: the screen's width in columns.
  Report("peek outside the program", PeekWord(0x40, 0x4A) == 80, Hex(PeekWord(0x40, 0x4A)));
  // The command tail: its length byte, then " MEMORY".
  uint16_t psp = ProgramSegmentPrefix();
  Report("command tail", PeekByte(psp, 0x80) == 7 && PeekByte(psp, 0x82) == 'M',
         Hex(PeekByte(psp, 0x80)));

  PrintLine("reserving until the arena is full");
  for (;;) RealModeBuffer block(256);
}

// Run in a block under 64K (HOLDMEM holds the rest): DOSBox sets SP to
// FFFEh whatever the block, and the start-up must have moved the stack
// into the block.
void RunBlockChecks() {
  uint16_t psp = ProgramSegmentPrefix();
  uint16_t paragraphs = static_cast<uint16_t>(PeekWord(psp, 0x02) - psp);
  Report("a block under 64K", paragraphs < 0x1000, Hex(paragraphs));
  uint16_t stackPointer;
  asm volatile("movw %%sp, %0" : "=r"(stackPointer));
  Report("the stack inside the block", stackPointer < static_cast<uint16_t>(paragraphs * 16),
         Hex(stackPointer));
}
