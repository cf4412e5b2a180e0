// INS and OUTS as a 386 runs them, for the instructions the emulator would
// run wrongly (instruction_check.h): the ROM machine stops the emulator
// before one, runs it here, and lets the emulator go on after it.
#pragma once

#include <x86emu.h>

#include "platform/host/rom/instruction_check.h"

namespace pcsim {

enum class PortStringEnd {
  Done,               // every repetition made, EIP after the instruction
  BudgetSpent,        // stopped between two repetitions, EIP still at it
  GeneralProtection,  // an access beyond its segment's limit, EIP still at it
};

// Runs `instruction`, which lies at CS:EIP, through the ROM bus, charging
// the ROM's budget as the emulator's own steps are charged: its bytes, and
// each memory and port access.
PortStringEnd PerformPortString(x86emu_t& emu, const PortString& instruction);

}  // namespace pcsim
