// INT 10h: the plain VGA's pixel write, the VESA BIOS Extension and the
// Video7 extension.
#include "common/bios_functions.h"
#include "platform/host/bios/bios_services.h"
#include "platform/host/hardware/display.h"  // SetPixel

namespace pcsim {

// CX = column, DX = row, AL = colour; no register is answered.
void WriteGraphicsPixel(const RegisterSet& in, RegisterSet&) {
  SetPixel(in.cx, in.dx, LowByte(in.ax));
}

void AnswerVideoBios(const RegisterSet& in, RegisterSet& out) {
  if (HighByte(in.ax) == video_function::WriteGraphicsPixel) {
    WriteGraphicsPixel(in, out);
    return;
  }
  switch (in.ax) {
    case vbe_function::ReturnControllerInformation:
      ReturnVbeControllerInformation(in, out);
      break;
    case vbe_function::ReturnModeInformation:
      ReturnVbeModeInformation(in, out);
      break;
    case vbe_function::SetMode:
      SetVbeMode(in, out);
      break;
    case video7_function::InstallationCheck:
      Video7InstallationCheck(in, out);
      break;
    case video7_function::GetVideoMode:
      Video7GetVideoMode(in, out);
      break;
    case video7_function::SetVideoMode:
      Video7SetVideoMode(in, out);
      break;
    case video7_function::GetMemoryConfiguration:
      Video7GetMemoryConfiguration(in, out);
      break;
    default:
      break;
  }
}

}  // namespace pcsim
