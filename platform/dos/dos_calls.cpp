#include "platform/dos/dos_calls.h"

#include <cstdint>

#include "common/platform.h"              // ProgramDataSegment
#include "platform/dos/break_handlers.h"  // RestoreBreakHandlers
#include "platform/dos/exit_with_message.h"
#include "platform/dos/interrupt.h"  // IssueInterrupt

namespace {

constexpr uint8_t DosVector = 0x21;

// The platform's buffers live in the program's one segment: DS:DX names them.
uint16_t OffsetOf(const void* bytes) {
  return static_cast<uint16_t>(reinterpret_cast<uintptr_t>(bytes));
}

RegisterSet CallDosFunction(const RegisterSet& in) {
  RegisterSet out;
  IssueInterrupt(DosVector, in, out);
  return out;
}

}  // namespace

bool WroteToHandle(uint16_t handle, const uint8_t* bytes, uint16_t count) {
  // Nothing to write is no call: DOS takes a count of 0 to mean "truncate
  // the file here".
  if (count == 0) return true;
  RegisterSet in;
  in.ax = 0x4000;
  in.bx = handle;
  in.cx = count;
  in.dx = OffsetOf(bytes);
  in.ds = ProgramDataSegment();
  in.es = ProgramDataSegment();
  RegisterSet out = CallDosFunction(in);
  return (out.flags & CarryFlag) == 0 && out.ax == count;
}

void WriteToHandleOrStop(uint16_t handle, const uint8_t* bytes, uint16_t count) {
  if (!WroteToHandle(handle, bytes, count)) StopOnFailedWrite(handle);
}

int16_t ReadByteFromHandle(uint16_t handle) {
  uint8_t byte = 0;
  RegisterSet in;
  in.ax = 0x3F00;
  in.bx = handle;
  in.cx = 1;
  in.dx = OffsetOf(&byte);
  in.ds = ProgramDataSegment();
  in.es = ProgramDataSegment();
  RegisterSet out = CallDosFunction(in);
  // A read error counts as the end of the input: nothing more can come.
  if ((out.flags & CarryFlag) != 0 || out.ax != 1) return -1;
  return byte;
}

// Out of line: inlined into each of its callers it costs more than the call.
[[gnu::noinline]] uint16_t HandleDeviceInformation(uint16_t handle) {
  RegisterSet in;
  in.ax = 0x4400;
  in.bx = handle;
  in.ds = ProgramDataSegment();
  in.es = ProgramDataSegment();
  RegisterSet out = CallDosFunction(in);
  if ((out.flags & CarryFlag) != 0) return 0;
  return out.dx;
}

void ExitThroughDos(uint8_t code) {
  RestoreBreakHandlers();
  RegisterSet in;
  in.ax = WordOf(0x4C, code);
  in.ds = ProgramDataSegment();
  in.es = ProgramDataSegment();
  CallDosFunction(in);
  for (;;) {
  }
}
