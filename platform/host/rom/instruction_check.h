// A look at the instruction the processor is about to run, for what the
// emulator would not survive: a division whose quotient does not fit (the
// emulator divides on the host, whose processor then stops the whole
// program with a signal), an instruction longer than a processor takes, and
// a repeated string instruction, which the emulator runs as one step
// however many times it repeats.
#pragma once

#include <x86emu.h>

#include <cstdint>

namespace pcsim {

enum class InstructionFault {
  None,
  DivideError,        // DIV, IDIV or AAM that a 386 refuses with its divide error
  GeneralProtection,  // more prefixes than the 15 bytes of an instruction hold
};

struct InstructionLook {
  InstructionFault fault = InstructionFault::None;
  // For a repeated string instruction: how often it repeats (0 otherwise).
  uint32_t repetitions = 0;
};

// Reads the instruction at CS:EIP and the operands it divides, through the
// ROM bus, without changing anything.
InstructionLook LookAtInstruction(const x86emu_t& emu);

}  // namespace pcsim
