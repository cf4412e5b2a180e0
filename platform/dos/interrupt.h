// Software interrupts from a register record, for the platform's own DOS
// and BIOS calls (RaiseInterrupt adds the console flush the programs need).
#pragma once

#include <cstdint>

#include "common/registers.h"

// Loads AX, BX, CX, DX, BP, SI, DI, DS, ES and the loadable flags from
// `loaded`, issues INT `vector`, and stores all ten registers, flags
// included, into `out` (which may be `loaded` itself). The routine is in
// assembly (issue_interrupt.S), which takes its arguments in registers.
extern "C" [[gnu::regparm(3)]] void IssueInterrupt(uint8_t vector, const RegisterSet& loaded,
                                                   RegisterSet& out);
