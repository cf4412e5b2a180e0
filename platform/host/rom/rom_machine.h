// The machine whose video BIOS is a real option ROM, run in the emulator on
// emulated adapter hardware. INT 16h and INT 21h stay the simulated PC's.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/registers.h"
#include "platform/host/hardware/rom_bus.h"         // UnmodelledRegister, PortUse
#include "platform/host/profile/machine_profile.h"  // CapturedRom

namespace pcsim {

// Loads `image` (already checked) at C0000h and runs its initialisation as
// a system BIOS would; throws std::runtime_error naming `source` and the
// fault when the ROM does not come up. `handlers` are a captured ROM's
// INT 10h as the PC had it, taken in turn when the initialisation hooks
// none (a ROM that has run once may keep to what it set up then); only an
// address inside the ROM is taken.
void InstallVideoRom(const std::vector<uint8_t>& image, const std::string& source,
                     const std::vector<FarAddress>& handlers = {});
// The same for the ROM a capture holds, with the PC's handlers it names.
void InstallCapturedRom(const CapturedRom& rom, const std::string& source);
bool VideoRomInstalled();

// "port 3C4h index 0Ah", "port 3BFh".
std::string RegisterText(const UnmodelledRegister& name);
// The registers beyond the ROM machine's model that the ROM used since it
// was installed (its initialisation included), then forgotten.
std::map<UnmodelledRegister, PortUse> TakeUnmodelledSinceInstall();
// The line for the end of a run that used any: "this ROM used hardware
// the ROM machine does not model: port 3C4h index 0Ah, ...; its answers
// may differ from the card's" (eight named at most); "" when none.
std::string UnmodelledHardwareReport();
// Back to a machine without a ROM (StartMachineWith calls it).
void RemoveVideoRom();

// INT 10h through the handler the ROM installed. A ROM that does not
// return (budget, fault, invalid opcode, halt) stops the program with exit
// code 2.
void AnswerRomVideoBios(const RegisterSet& in, RegisterSet& out);

}  // namespace pcsim
