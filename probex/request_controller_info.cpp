/*
 * Points ES:DI at the reply buffer, where the video BIOS writes its answer.
 */
#include "common/bios_functions.h"  // vbe_function
#include "common/vbe_blocks.h"
#include "probex/controller_info.h"

void RequestControllerInfo(RealModeBuffer& ReplyBuffer, RegisterSet& InRegs, RegisterSet& OutRegs) {
  // Written before the call because the BIOS looks for it on entry.
  ReplyBuffer.SetCharacters(controller_block::Signature, "VBE2");
  InRegs.ax = vbe_function::ReturnControllerInformation;
  InRegs.es = ReplyBuffer.Segment();
  InRegs.di = ReplyBuffer.Offset();
  CallVideoBios(InRegs, OutRegs);
}
