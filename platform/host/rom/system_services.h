// The system BIOS services a video ROM calls: the extended-memory block
// move of INT 15h, with which it writes direct-colour pixels. Every other
// function of INT 15h answers "not supported".
#pragma once

#include <cstdint>

#include "common/registers.h"

namespace pcsim {

bool AnswersSystemService(uint8_t vector);

// The POST memory manager a system BIOS offers option ROMs: its "$PMM"
// header in the BIOS segment, whose entry raises `PmmVector` and returns.
constexpr uint8_t PmmVector = 0xF2;
void PlacePmmHeader();
// A call through the entry, with `stack` the linear address of the
// caller's return address (the function and its arguments follow it);
// returns DX:AX. Memory above 1 MiB is handed out as QEMU's BIOS would;
// conventional memory is declined (the ROM then does without).
uint32_t AnswerPmm(uint32_t stack);

// The steps the service costs the ROM's budget (rom_budget.h): a byte moved
// is read and written.
uint64_t SystemServiceSteps(uint8_t vector, const RegisterSet& registers);
// `registers` are the processor's at the INT instruction; the answer is
// written back into them (flags included).
void AnswerSystemService(uint8_t vector, RegisterSet& registers);

}  // namespace pcsim
