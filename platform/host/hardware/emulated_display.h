// What the screen shows on the ROM machine: the emulated frame buffer in the
// mode the display interface reports, or text while it is off.
#pragma once

#include <cstdint>

namespace pcsim {

// Brings the simulated display up to date with the adapter after a call:
// the mode (named `mode`, the last mode number the ROM accepted) and every
// pixel written since the last update.
void ShowEmulatedDisplay(uint16_t mode);

}  // namespace pcsim
