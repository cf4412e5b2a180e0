#include "common/text.h"
#include "probex/controller_info.h"

namespace {
constexpr uint16_t ReturnControllerInformation = 0x4F00;
constexpr uint16_t SignatureLength = 4;
}  // namespace

void RequestControllerInfo(RealModeBuffer& ReplyBuffer, RegisterSet& InRegs, RegisterSet& OutRegs) {
  ReplyBuffer.SetCharacters(0, "VBE2");
  InRegs.ax = ReturnControllerInformation;
  InRegs.es = ReplyBuffer.Segment();
  InRegs.di = ReplyBuffer.Offset();
  CallVideoBios(InRegs, OutRegs);
}

bool HasVesaSignature(const RealModeBuffer& ReplyBuffer) {
  Text Signature;
  for (uint16_t i = 0; i < SignatureLength; ++i) Signature.Append(ReplyBuffer.Byte(i));
  return Signature == "VESA";
}
