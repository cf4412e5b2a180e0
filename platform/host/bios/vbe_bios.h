// The VESA BIOS Extension of a profile machine: its functions, and where
// its texts, mode list and other items live in memory.
#pragma once

#include "common/registers.h"  // RegisterSet

namespace pcsim {

// The services, each as video_bios.h describes them.
void ReturnVbeControllerInformation(const RegisterSet& in, RegisterSet& out);  // 4F00h
void ReturnVbeModeInformation(const RegisterSet& in, RegisterSet& out);        // 4F01h
void SetVbeMode(const RegisterSet& in, RegisterSet& out);                      // 4F02h

// Writes the "rom" layout and the items that have homes of their own into
// memory, for the profile in force.
void PlaceVbeItems();

}  // namespace pcsim
