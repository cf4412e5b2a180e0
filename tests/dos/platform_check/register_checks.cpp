// The register record through INT: every register loaded and stored,
// flags masked and kept, segments kept on FFFFh, fixed and patched vectors.
#include "common/platform.h"
#include "common/registers.h"
#include "tests/dos/platform_check/check_result.h"

extern "C" {
void EchoHandler();                // echo_handler.S
extern RegisterSet SeenRegisters;  // what EchoHandler was entered with
}

namespace {

constexpr int16_t EchoVector = 0x60;
constexpr uint16_t IncomingFlags = 0xFEFF;  // all but the trap flag
constexpr uint16_t InterruptEnable = 0x0200;
constexpr uint16_t CarryAndZero = 0x0041;

// Built a piece at a time: every text is a kilobyte on the stack.
Text Record(const RegisterSet& r) {
  // A failed check's line shows the words in this order: the eighth is the flags, the last two DS
  // and ES.
  const uint16_t words[] = {r.ax, r.bx, r.cx, r.dx, r.bp, r.si, r.di, r.flags, r.ds, r.es};
  Text record;
  for (uint16_t word : words) {
    if (!record.IsEmpty()) record.Append(" ");
    record.Append(Hex(word));
  }
  return record;
}

FarAddress VectorOf(uint8_t vector) {
  RegisterSet in;
  RegisterSet out;
  // Function 35h in AH, the vector in AL: 3560h for vector 60h. DOS answers with the handler in
  // ES:BX.
  in.ax = WordOf(0x35, vector);
  CallDos(in, out);
  return FarAddress{out.es, out.bx};
}

void SetVector(uint8_t vector, FarAddress handler) {
  RegisterSet in;
  RegisterSet out;
  in.ax = WordOf(0x25, vector);
  in.ds = handler.segment;
  in.dx = handler.offset;
  CallDos(in, out);
}

// Needs EchoHandler on the vector already. The first call keeps DS and loads ES, the second does
// the reverse, so each segment register is seen both ways.
void CheckEchoVector() {
  RegisterSet in;
  in.ax = 0x1111;
  in.bx = 0x2222;
  in.cx = 0x3333;
  in.dx = 0x4444;
  in.bp = 0x5555;
  in.si = 0x6666;
  in.di = 0x7777;
  in.flags = IncomingFlags;
  in.ds = KeepSegment;
  in.es = 0xABCD;
  RegisterSet before = in;
  RegisterSet out;
  // A variable rather than the constant, because CallInterrupt can write to it: a refused vector
  // comes back as -1.
  int16_t vector = EchoVector;
  CallInterrupt(vector, in, out);

  // A reference, not a copy: after the second call below it shows what that call loaded.
  const RegisterSet& seen = SeenRegisters;
  Report("registers loaded",
         seen.ax == 0x1111 && seen.bx == 0x2222 && seen.cx == 0x3333 && seen.dx == 0x4444 &&
             seen.bp == 0x5555 && seen.si == 0x6666 && seen.di == 0x7777 && seen.es == 0xABCD,
         Record(seen));
  Report("DS kept for FFFFh", seen.ds == ProgramDataSegment(), Record(seen));
  Report("flags masked, interrupts still enabled",
         (seen.flags & LoadableFlags) == (IncomingFlags & LoadableFlags) &&
             (seen.flags & InterruptEnable) != 0,
         Record(seen));
  // The seven general registers are expected back one higher than they went in, 1111h as 1112h, so
  // one merely left alone shows.
  Report("registers stored",
         out.ax == 0x1112 && out.bx == 0x2223 && out.cx == 0x3334 && out.dx == 0x4445 &&
             out.bp == 0x5556 && out.si == 0x6667 && out.di == 0x7778 && out.ds == 0x2345 &&
             out.es == 0x3456 && (out.flags & CarryAndZero) == CarryAndZero,
         Record(out));
  bool unchanged = in.ax == before.ax && in.bx == before.bx && in.cx == before.cx &&
                   in.dx == before.dx && in.bp == before.bp && in.si == before.si &&
                   in.di == before.di && in.flags == before.flags && in.ds == before.ds &&
                   in.es == before.es;
  Report("input record unchanged", unchanged, Record(in));

  RegisterSet second;
  second.ds = 0x1234;
  second.es = KeepSegment;
  CallInterrupt(vector, second, out);
  Report("DS loaded, ES kept for FFFFh, flags cleared",
         seen.ds == 0x1234 && seen.es == ProgramDataSegment() && (seen.flags & LoadableFlags) == 0,
         Record(seen));
}

void CheckFixedVectors() {
  RegisterSet in;
  RegisterSet out;
  in.ax = 0x0F00;  // video mode: the 80-column colour text mode at start
  CallVideoBios(in, out);
  // AH holds the columns and AL the mode: 50h is 80, 03h the colour text mode.
  Report("INT 10h", out.ax == 0x5003, Record(out));

  in = RegisterSet();
  in.ax = 0x0100;  // keystroke waiting? none
  CallKeyboardBios(in, out);
  // The zero flag set means no key is waiting, so this needs an empty keyboard buffer.
  Report("INT 16h", (out.flags & 0x0040) != 0, Record(out));

  in = RegisterSet();
  in.ax = 0x3000;  // DOS version
  CallDos(in, out);
  Report("INT 21h", LowByte(out.ax) == 5, Record(out));

  in = RegisterSet();
  int16_t vector = 0x12;  // conventional memory in KB
  CallInterrupt(vector, in, out);
  Report("INT 12h", out.ax == 640, Record(out));

  // One past the last vector, FFh; cut to a byte it would be vector 0.
  vector = 0x100;
  CallInterrupt(vector, in, out);
  Report("vector 100h refused", vector == -1, Record(out));
}

}  // namespace

void RunRegisterChecks() {
  // The old handler is read before the new one goes in and put back afterwards: the vector table
  // outlives the program, and DOS does not restore vector 60h at exit.
  FarAddress original = VectorOf(EchoVector);
  SetVector(EchoVector,
            FarAddress{ProgramDataSegment(),
                       static_cast<uint16_t>(reinterpret_cast<uintptr_t>(EchoHandler))});
  CheckEchoVector();
  SetVector(EchoVector, original);
  CheckFixedVectors();
}
