/*
 * Passes the mode number in BX to the BIOS function that sets a VBE mode.
 */
#include "scrhunt/set_vbe_mode.h"

#include "common/bios_functions.h"  // vbe_function

void SetVbeMode(uint16_t ModeNumber, RegisterSet& InRegs, RegisterSet& OutRegs) {
  InRegs.ax = vbe_function::SetMode;
  InRegs.bx = ModeNumber;
  CallVideoBios(InRegs, OutRegs);
}
