// INT 10h of a profile machine: one function each, the plain VGA's pixel
// write here, the VESA BIOS Extension (vbe_bios.h) and the Video7
// extension (video7_bios.h) in their own files. Each service gets the
// registers as loaded and an output record that starts as their copy, and
// changes only what it answers.
#pragma once

#include "common/registers.h"  // RegisterSet

namespace pcsim {

// Dispatches on the function (interrupts.cpp dispatches on the vector).
void AnswerVideoBios(const RegisterSet& in, RegisterSet& out);
void WriteGraphicsPixel(const RegisterSet& in, RegisterSet& out);  // AH = 0Ch

}  // namespace pcsim
