// INT 16h, and the BIOS keyboard buffer: the ring in the BIOS data area
// that INT 16h stores keystrokes in and the DOS command interpreter reads
// at exit.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/registers.h"  // RegisterSet

namespace pcsim {

// The services, each as video_bios.h describes them.
void AnswerKeyboardBios(const RegisterSet& in, RegisterSet& out);
void StoreKeystroke(const RegisterSet& in, RegisterSet& out);  // AH = 05h

void ResetKeyboardBuffer();
// The ring's bounds in the BIOS data area, sized by the profile.
void PlaceKeyboardRing();

// The buffer, oldest keystroke first.
std::vector<uint16_t> KeyboardBufferWords();
// "SET MODE18=105<Enter>", and with a trace the words " [1F53 ... 1C0D]";
// empty when the buffer is empty.
std::string KeyboardBufferReport();

}  // namespace pcsim
