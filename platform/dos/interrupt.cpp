#include "platform/dos/interrupt.h"

#include <cstddef>

#include "common/platform.h"
#include "platform/dos/console_output.h"    // FlushConsoleOutput
#include "platform/dos/type_ahead_flush.h"  // ServeTypeAheadFlush

// The INT instructions, each followed by a near return (interrupt_stubs.S).
extern "C" {
void IssueVideoBios();
void IssueKeyboardBios();
void IssueDos();
void IssuePatchedVector();
extern uint8_t PatchedVector;
}

namespace {

// The assembly below addresses the record by these offsets.
static_assert(offsetof(RegisterSet, ax) == 0 && offsetof(RegisterSet, bx) == 2 &&
              offsetof(RegisterSet, cx) == 4 && offsetof(RegisterSet, dx) == 6 &&
              offsetof(RegisterSet, bp) == 8 && offsetof(RegisterSet, si) == 10 &&
              offsetof(RegisterSet, di) == 12 && offsetof(RegisterSet, flags) == 14 &&
              offsetof(RegisterSet, ds) == 16 && offsetof(RegisterSet, es) == 18);

uint16_t NearAddress(void (*code)()) {
  return static_cast<uint16_t>(reinterpret_cast<uintptr_t>(code));
}

// The stub to call for `vector`: a fixed INT for the vectors the programs
// use, the patched one for any other.
uint16_t StubFor(uint8_t vector) {
  switch (vector) {
    case 0x10:
      return NearAddress(IssueVideoBios);
    case 0x16:
      return NearAddress(IssueKeyboardBios);
    case 0x21:
      return NearAddress(IssueDos);
    default:
      PatchedVector = vector;
      return NearAddress(IssuePatchedVector);
  }
}

}  // namespace

void IssueInterrupt(uint8_t vector, const RegisterSet& loaded, RegisterSet& out) {
  RegisterSet frame = loaded;
  uint32_t stub = StubFor(vector);
  uint32_t frameAddress = static_cast<uint16_t>(reinterpret_cast<uintptr_t>(&frame));
  // Every general register is loaded from the record, so the stub's
  // address and the record's address wait on the stack. The compiler's
  // EBP, DS and ES are saved around the call (a BIOS may change the upper
  // halves of 32-bit registers too). Only the loadable flags come from
  // the record; the interrupt flag and the rest stay as they are.
  asm volatile(
      "pushl %%ebp\n\t"
      "pushw %%ds\n\t"
      "pushw %%es\n\t"
      "pushw %%bx\n\t"  // the record
      "pushw %%ax\n\t"  // the stub
      "pushfw\n\t"
      "popw %%ax\n\t"
      "andw %[kept], %%ax\n\t"
      "orw 14(%%bx), %%ax\n\t"
      "pushw %%ax\n\t"      // the flags to load
      "pushw 16(%%bx)\n\t"  // DS to load
      "movw 18(%%bx), %%ax\n\t"
      "movw %%ax, %%es\n\t"
      "movw 0(%%bx), %%ax\n\t"
      "movw 4(%%bx), %%cx\n\t"
      "movw 6(%%bx), %%dx\n\t"
      "movw 8(%%bx), %%bp\n\t"
      "movw 10(%%bx), %%si\n\t"
      "movw 12(%%bx), %%di\n\t"
      "movw 2(%%bx), %%bx\n\t"
      "popw %%ds\n\t"
      "popfw\n\t"
      "callw *(%%esp)\n\t"
      // Flags first, before any instruction can change them; then BP
      // addresses the stack (SS is still the program's segment).
      "pushfw\n\t"
      "pushw %%bp\n\t"
      "movw %%sp, %%bp\n\t"
      "movw 6(%%bp), %%bp\n\t"  // the record
      "movw %%ax, 0(%%bp)\n\t"
      "movw %%bx, 2(%%bp)\n\t"
      "movw %%cx, 4(%%bp)\n\t"
      "movw %%dx, 6(%%bp)\n\t"
      "movw %%si, 10(%%bp)\n\t"
      "movw %%di, 12(%%bp)\n\t"
      "movw %%ds, 16(%%bp)\n\t"
      "movw %%es, 18(%%bp)\n\t"
      "popw 8(%%bp)\n\t"   // BP after the call
      "popw 14(%%bp)\n\t"  // flags after the call
      "addw $4, %%sp\n\t"  // the stub and the record
      "popw %%es\n\t"
      "popw %%ds\n\t"
      "popl %%ebp\n\t"
      "cld"  // the record may have loaded the direction flag
      : "+a"(stub), "+b"(frameAddress)
      : [kept] "i"(static_cast<uint16_t>(~LoadableFlags))
      : "ecx", "edx", "esi", "edi", "memory", "cc");
  out = frame;
}

void RaiseInterrupt(uint8_t vector, const RegisterSet& loaded, RegisterSet& out) {
  // What the program printed must reach the screen or file before the
  // interrupt writes there itself (the bell, a mode switch).
  FlushConsoleOutput();
  if (vector == 0x21 && ServeTypeAheadFlush(loaded, out)) return;
  IssueInterrupt(vector, loaded, out);
}
