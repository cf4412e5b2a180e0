// INT 10h: the plain VGA's pixel write, the VESA BIOS Extension and the
// Video7 extension.
#include "platform/host/bios/bios_services.h"
#include "platform/host/hardware/display.h"  // SetPixel

namespace pcsim {

// CX = column, DX = row, AL = colour; no register is answered.
void WriteGraphicsPixel(const RegisterSet& in, RegisterSet&) {
  SetPixel(in.cx, in.dx, LowByte(in.ax));
}

void AnswerVideoBios(const RegisterSet& in, RegisterSet& out) {
  if (HighByte(in.ax) == 0x0C) {
    WriteGraphicsPixel(in, out);
    return;
  }
  switch (in.ax) {
    case 0x4F00:
      ReturnVbeControllerInformation(in, out);
      break;
    case 0x4F01:
      ReturnVbeModeInformation(in, out);
      break;
    case 0x4F02:
      SetVbeMode(in, out);
      break;
    case 0x6F00:
      Video7InstallationCheck(in, out);
      break;
    case 0x6F04:
      Video7GetVideoMode(in, out);
      break;
    case 0x6F05:
      Video7SetVideoMode(in, out);
      break;
    case 0x6F07:
      Video7GetMemoryConfiguration(in, out);
      break;
    default:
      break;
  }
}

}  // namespace pcsim
