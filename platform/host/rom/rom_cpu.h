// The processor that runs the ROM's code: an x86 emulator whose memory and
// ports are the ROM bus, never the host's. Each run calls into the ROM from
// a small stub and ends when the stub's HLT is reached.
#pragma once

#include <cstdint>
#include <string>

#include "common/registers.h"  // RegisterSet

namespace pcsim {

struct RomRun {
  bool completed = false;  // the ROM returned to the stub
  std::string fault;       // otherwise what happened, at which address
};

// A fresh processor (loading the emulator library on first use) and a fresh
// budget (rom_budget.h); throws std::runtime_error when the library cannot
// be loaded.
void StartRomCpu();
void StopRomCpu();

// Far-calls the ROM's initialisation entry at `entry` with AX = `ax`.
RomRun RunRomInitialisation(uint16_t entrySegment, uint16_t entryOffset, uint16_t ax);
// Raises INT `vector` with the registers `in`; `out` receives them after
// the ROM's handler returned.
RomRun RunRomInterrupt(uint8_t vector, const RegisterSet& in, RegisterSet& out);

}  // namespace pcsim
