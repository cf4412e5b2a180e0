// INT 10h: the plain VGA's pixel write, the VESA BIOS Extension and the
// Video7 extension.
#include <optional>

#include "common/bios_functions.h"
#include "platform/host/bios/bios_services.h"
#include "platform/host/hardware/display.h"        // SetPixel, SetTextCell
#include "platform/host/hardware/pixel_colours.h"  // DirectColourValue
#include "platform/host/profile/current_profile.h"

namespace pcsim {

// CX = column, DX = row, AL = colour; no register is answered. What AL
// means in a direct-colour mode, and whether a text mode shows anything,
// is the profile's video BIOS's affair.
void WriteGraphicsPixel(const RegisterSet& in, RegisterSet&) {
  const uint8_t colour = LowByte(in.ax);
  const std::optional<VbeProfile>& vbe = CurrentProfile().vbe;
  if (!DisplayIsGraphics()) {
    bool modeOfProfile = vbe && vbe->modes.count(DisplayMode()) != 0;
    if (modeOfProfile && vbe->textModePixelCharacter) {
      SetTextCell(in.cx, in.dx, *vbe->textModePixelCharacter, colour);
    }
    return;
  }
  const int bitsPerPixel = DisplayBitsPerPixel();
  if (bitsPerPixel > 8 && vbe && vbe->directColourPixel == DirectColourPixel::Palette) {
    SetPixel(in.cx, in.dx, DirectColourValue(AttributeColour(colour), bitsPerPixel));
    return;
  }
  SetPixel(in.cx, in.dx, colour);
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
