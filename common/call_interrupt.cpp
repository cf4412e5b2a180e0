/*
 * Prepares registers for a software interrupt, wraps the BIOS and DOS interrupts, and reads
 * multi-byte values from real-mode memory one byte at a time.
 */
#include "platform.h"  // RaiseInterrupt, ProgramDataSegment
#include "registers.h"

void CallInterrupt(int16_t& number, const RegisterSet& in, RegisterSet& out) {
  // The cast turns negative numbers into large ones, so one test refuses both ends; the caller
  // sees -1 and `out` is left alone.
  if (static_cast<uint16_t>(number) > 0xFF) {
    number = -1;
    return;
  }
  // A copy, so the caller's input record stays as it was even if it is
  // also the output record.
  RegisterSet loaded = in;
  loaded.flags = static_cast<uint16_t>(in.flags & LoadableFlags);
  if (loaded.ds == KeepSegment) loaded.ds = ProgramDataSegment();
  if (loaded.es == KeepSegment) loaded.es = ProgramDataSegment();
  RaiseInterrupt(static_cast<uint8_t>(number), loaded, out);
}

namespace {
// Taking the number by value gives CallInterrupt's reference parameter a variable to bind to,
// which a literal could not.
void CallNumbered(int16_t number, const RegisterSet& in, RegisterSet& out) {
  CallInterrupt(number, in, out);
}
}  // namespace

void CallVideoBios(const RegisterSet& in, RegisterSet& out) {
  CallNumbered(0x10, in, out);
}
void CallKeyboardBios(const RegisterSet& in, RegisterSet& out) {
  CallNumbered(0x16, in, out);
}
void CallDos(const RegisterSet& in, RegisterSet& out) {
  CallNumbered(0x21, in, out);
}

uint16_t PeekWord(uint16_t segment, uint16_t offset) {
  return WordOf(PeekByte(segment, static_cast<uint16_t>(offset + 1)), PeekByte(segment, offset));
}

FarAddress PeekFarPointer(uint16_t segment, uint16_t offset) {
  FarAddress address;
  address.offset = PeekWord(segment, offset);
  address.segment = PeekWord(segment, static_cast<uint16_t>(offset + 2));
  return address;
}
