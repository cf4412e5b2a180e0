// The Video7 extension's state: the mode in force on the adapter.
#pragma once

#include <cstdint>

namespace pcsim {

// The profile's starting mode, when the machine has the adapter.
void ResetVideo7();
// The mode in force (0 when the machine has no Video7 adapter).
uint8_t Video7CurrentMode();

}  // namespace pcsim
