// A .COM program is one segment: the program segment prefix at offset 0,
// the code from 100h, then the data and the stack. CS names it for the
// whole run, whatever a BIOS call leaves in DS or ES.
#include "common/platform.h"

namespace {

uint16_t CodeSegment() {
  uint16_t segment;
  asm("movw %%cs, %0" : "=r"(segment));
  return segment;
}

}  // namespace

uint16_t ProgramDataSegment() {
  return CodeSegment();
}

uint16_t ProgramSegmentPrefix() {
  return CodeSegment();
}
