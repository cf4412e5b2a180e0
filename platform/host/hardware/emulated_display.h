// What the screen shows on the ROM machine: the emulated frame buffer in the
// mode the display interface reports, or text while it is off.
#pragma once

#include <cstdint>

namespace pcsim {

// Works out what bringing the simulated display up to date with the
// adapter after a call takes (the mode named `mode`, the last mode number
// the ROM accepted, and the video memory written since the last update),
// without doing it, and returns what that costs the ROM's budget: a picture
// of the frame is paid for before one is made. A new frame costs a step for
// each of its bytes (a pixel at least); a frame written into costs as much
// once between two keys the program takes, as a wait for a key draws it
// once.
uint64_t PrepareEmulatedDisplay(uint16_t mode);
// Brings the display up to date as PrepareEmulatedDisplay worked out.
void ShowEmulatedDisplay();

}  // namespace pcsim
