// The system BIOS services a video ROM calls: the extended-memory block
// move of INT 15h, with which it writes direct-colour pixels. Every other
// function of INT 15h answers "not supported".
#pragma once

#include <cstdint>

#include "common/registers.h"

namespace pcsim {

bool AnswersSystemService(uint8_t vector);
// `registers` are the processor's at the INT instruction; the answer is
// written back into them (flags included).
void AnswerSystemService(uint8_t vector, RegisterSet& registers);

}  // namespace pcsim
