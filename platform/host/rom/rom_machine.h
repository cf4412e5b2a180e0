// The machine whose video BIOS is a real option ROM, run in the emulator on
// emulated adapter hardware. INT 16h and INT 21h stay the simulated PC's.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/registers.h"

namespace pcsim {

// Loads `image` (already checked) at C0000h and runs its initialisation as
// a system BIOS would; throws std::runtime_error naming `source` and the
// fault when the ROM does not come up.
void InstallVideoRom(const std::vector<uint8_t>& image, const std::string& source);
bool VideoRomInstalled();
// Back to a machine without a ROM (StartMachineWith calls it).
void RemoveVideoRom();

// INT 10h through the handler the ROM installed. A ROM that does not
// return (budget, fault, invalid opcode, halt) stops the program with exit
// code 2.
void AnswerRomVideoBios(const RegisterSet& in, RegisterSet& out);

}  // namespace pcsim
