#include "probex/report_mode.h"

namespace {
constexpr uint16_t ReturnModeInformation = 0x4F01;
}  // namespace

void RequestModeInfo(uint16_t ModeValue, RealModeBuffer& ReplyBuffer, RegisterSet& InRegs,
                     RegisterSet& OutRegs) {
  InRegs.ax = ReturnModeInformation;
  InRegs.cx = ModeValue;
  InRegs.es = ReplyBuffer.Segment();
  InRegs.di = ReplyBuffer.Offset();
  CallVideoBios(InRegs, OutRegs);
}
