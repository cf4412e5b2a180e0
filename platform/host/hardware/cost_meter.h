// What the devices' own work costs whoever drives them, in the steps a
// ROM run counts (an instruction or an access is one): clearing video
// memory, copying a frame to the display, a firmware DMA transfer. The
// meter only adds up; the ROM run (rom/rom_budget.h) reads it and decides
// when enough is spent, so the hardware never looks up at its driver.
#pragma once

#include <cstdint>

namespace pcsim {
namespace cost_meter {
// Every step charged since the machine started: the ROM run charges its
// instructions and accesses here too.
inline uint64_t Spent = 0;
}  // namespace cost_meter

inline void ChargeDeviceWork(uint64_t steps) {
  cost_meter::Spent += steps;
}

}  // namespace pcsim
