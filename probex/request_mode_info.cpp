/*
 * Fills ax, cx and es:di with the function, the mode and the buffer's address, then calls the
 * video BIOS.
 */
#include "probex/request_mode_info.h"
#include "common/bios_functions.h"  // vbe_function

void RequestModeInfo(uint16_t ModeValue, RealModeBuffer& ReplyBuffer, RegisterSet& InRegs,
                     RegisterSet& OutRegs) {
  InRegs.ax = vbe_function::ReturnModeInformation;
  InRegs.cx = ModeValue;
  InRegs.es = ReplyBuffer.Segment();
  InRegs.di = ReplyBuffer.Offset();
  CallVideoBios(InRegs, OutRegs);
}
