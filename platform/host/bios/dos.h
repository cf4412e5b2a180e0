// INT 21h: the console functions of DOS that the programs use.
#pragma once

#include "common/registers.h"  // RegisterSet

namespace pcsim {

// A service as video_bios.h describes them.
void AnswerDos(const RegisterSet& in, RegisterSet& out);

}  // namespace pcsim
