// A look at the instruction the processor is about to run, for what the
// emulator would not survive: a division whose quotient does not fit (the
// emulator divides on the host, whose processor then stops the whole
// program with a signal), an instruction longer than a processor takes, and
// a repeated string instruction, which the emulator runs as one step
// however many times it repeats; and what the emulator runs otherwise than
// a 386 does.
#pragma once

#include <x86emu.h>

#include <cstdint>

namespace pcsim {

enum class InstructionFault {
  None,
  DivideError,        // DIV, IDIV or AAM that a 386 refuses with its divide error
  GeneralProtection,  // more prefixes than the 15 bytes of an instruction hold
  // The emulator flips the size at each 66h or 67h, where a 386 takes one
  // or more as one.
  DoubledSizePrefix,
  // CMPS or SCAS after both F2h and F3h: the emulator repeats while equal,
  // QEMU as the last of the two says.
  BothRepeatPrefixes,
};

// INS or OUTS, which the emulator cannot run as a 386 does: it takes OUTS's
// data from ES whatever the segment, steps SI and DI by one whatever the
// size, and without REP steps only SI and DI under 32-bit addressing.
struct PortString {
  bool input = false;        // INS: port DX to ES:(E)DI; else OUTS: (E)SI to port DX
  unsigned bytes = 1;        // 1, 2 or 4 a transfer
  bool address32 = false;    // ESI, EDI and ECX rather than SI, DI and CX
  bool repeated = false;     // REP: (E)CX times
  int segment = R_DS_INDEX;  // where OUTS reads: DS or the override
  unsigned length = 0;       // the instruction's bytes, prefixes included
};

struct InstructionLook {
  InstructionFault fault = InstructionFault::None;
  // For a repeated string instruction: how often it repeats (0 otherwise).
  uint32_t repetitions = 0;
  // For INS and OUTS: the instruction, for the machine to run itself.
  bool isPortString = false;
  PortString portString;
};

// Reads the instruction at CS:EIP and the operands it divides, through the
// ROM bus, without changing anything.
InstructionLook LookAtInstruction(const x86emu_t& emu);

}  // namespace pcsim
