// The Video7 extension: its functions, and its state, the mode in force on
// the adapter.
#pragma once

#include <cstdint>

#include "common/registers.h"  // RegisterSet

namespace pcsim {

// The services, each as video_bios.h describes them.
void Video7InstallationCheck(const RegisterSet& in, RegisterSet& out);       // 6F00h
void Video7GetVideoMode(const RegisterSet& in, RegisterSet& out);            // 6F04h
void Video7SetVideoMode(const RegisterSet& in, RegisterSet& out);            // 6F05h
void Video7GetMemoryConfiguration(const RegisterSet& in, RegisterSet& out);  // 6F07h

// The profile's starting mode, when the machine has the adapter.
void ResetVideo7();
// The mode in force (0 when the machine has no Video7 adapter).
uint8_t Video7CurrentMode();

}  // namespace pcsim
