#include "platform/dos/stack_probe.h"

#include "common/platform.h"         // ProgramDataSegment
#include "platform/dos/interrupt.h"  // IssueInterrupt
#include "platform/dos/stack_guard_pattern.h"

extern "C" const volatile uint8_t BssEnd[];  // com.ld

uint16_t InitialStackPointer;

namespace {

uint16_t OffsetOf(const volatile void* bytes) {
  return static_cast<uint16_t>(reinterpret_cast<uintptr_t>(bytes));
}

// The lowest offset the stack wrote: the first byte above the BSS that no
// longer holds the pattern (a pushed byte that happens to equal it can
// only make the figure a few bytes smaller).
uint16_t DeepestStackOffset() {
  const volatile uint8_t* byte = BssEnd;
  while (OffsetOf(byte) < InitialStackPointer && *byte == STACK_GUARD_PATTERN) ++byte;
  return OffsetOf(byte);
}

void AppendDecimal(char* line, uint16_t& length, uint16_t value) {
  char reversed[5];
  uint8_t count = 0;
  do {
    reversed[count++] = static_cast<char>('0' + value % 10);
    value = static_cast<uint16_t>(value / 10);
  } while (value != 0);
  while (count > 0) line[length++] = reversed[--count];
}

void AppendText(char* line, uint16_t& length, const char* text) {
  while (*text != '\0') line[length++] = *text++;
}

RegisterSet DosCall(uint16_t ax, uint16_t bx, uint16_t cx, uint16_t dx) {
  RegisterSet in;
  RegisterSet out;
  in.ax = ax;
  in.bx = bx;
  in.cx = cx;
  in.dx = dx;
  in.ds = ProgramDataSegment();
  in.es = ProgramDataSegment();
  IssueInterrupt(0x21, in, out);
  return out;
}

}  // namespace

void ReportStackDepth() {
  uint16_t deepest = DeepestStackOffset();
  char line[40];
  uint16_t length = 0;
  AppendText(line, length, "BSSEND=");
  AppendDecimal(line, length, OffsetOf(BssEnd));
  AppendText(line, length, " STACK=");
  AppendDecimal(line, length, static_cast<uint16_t>(InitialStackPointer - deepest));
  AppendText(line, length, "\r\n");
  static const char Name[] = "STACK.TXT";
  RegisterSet created = DosCall(0x3C00, 0, 0, OffsetOf(Name));  // create, normal attributes
  if ((created.flags & CarryFlag) != 0) return;
  DosCall(0x4000, created.ax, length, OffsetOf(line));
  DosCall(0x3E00, created.ax, 0, 0);
}
