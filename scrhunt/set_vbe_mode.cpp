#include "scrhunt/set_vbe_mode.h"

namespace {
constexpr uint16_t SetVbeModeFunction = 0x4F02;
}  // namespace

void SetVbeMode(uint16_t ModeNumber, RegisterSet& InRegs, RegisterSet& OutRegs) {
  InRegs.ax = SetVbeModeFunction;
  InRegs.bx = ModeNumber;
  CallVideoBios(InRegs, OutRegs);
}
