// INT 10h: the plain VGA's pixel write, the VESA BIOS Extension and the
// Video7 extension.
#include <optional>

#include "common/bios_functions.h"
#include "platform/host/bios/vbe_bios.h"     // the VBE functions
#include "platform/host/bios/video7_bios.h"  // the Video7 functions
#include "platform/host/bios/video_bios.h"
#include "platform/host/hardware/display.h"        // SetPixel, SetTextCell
#include "platform/host/hardware/pixel_colours.h"  // DirectColourValue
#include "platform/host/profile/current_profile.h"

namespace pcsim {
namespace {

// The standard VGA modes lie below; a BIOS draws in them as the VGA does.
constexpr uint16_t FirstVbeMode = 0x100;

// Where a BIOS that writes through the 64 KB window at A0000h without
// switching banks puts the pixel at (x, y): the byte (y x bytes per line +
// column byte) cut to 16 bits. A mode block without its bytes per line
// takes the bytes its width needs.
void WriteThroughWindow(const ModeInfoBlock& block, int bitsPerPixel, uint32_t x, uint32_t y,
                        uint8_t colour) {
  const uint32_t pixelsPerByte = bitsPerPixel < 8 ? 8 : 1;
  uint32_t pitch = static_cast<uint32_t>(block[mode_info::BytesPerScanLine] |
                                         block[mode_info::BytesPerScanLine + 1] << 8);
  if (pitch == 0)
    pitch = (static_cast<uint32_t>(DisplayWidth()) + pixelsPerByte - 1) / pixelsPerByte;
  const uint32_t at = (y * pitch + x / pixelsPerByte) & 0xFFFF;
  SetPixel(at % pitch * pixelsPerByte + x % pixelsPerByte, at / pitch, colour);
}

}  // namespace

// CX = column, DX = row, AL = colour; no register is answered. What AL
// means in a direct-colour mode, where a pixel of a VBE mode lands, and
// whether a text mode shows anything, is the profile's video BIOS's affair.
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
  if (!vbe) {
    SetPixel(in.cx, in.dx, colour);
    return;
  }
  if (bitsPerPixel > 8) {
    switch (vbe->directColourPixel) {
      case DirectColourPixel::Palette:
        SetPixel(in.cx, in.dx, DirectColourValue(AttributeColour(colour), bitsPerPixel));
        break;
      case DirectColourPixel::Raw:
        SetPixel(in.cx, in.dx, colour);
        break;
      case DirectColourPixel::None:
        break;
    }
    return;
  }
  auto mode = vbe->modes.find(DisplayMode());
  const IndexedPixel where = DisplayMode() < FirstVbeMode || mode == vbe->modes.end()
                                 ? IndexedPixel::Frame
                             : bitsPerPixel == 8 ? vbe->packedPixel
                                                 : vbe->planarPixel;
  switch (where) {
    case IndexedPixel::Frame:
      SetPixel(in.cx, in.dx, colour);
      break;
    case IndexedPixel::Window:
      WriteThroughWindow(mode->second, bitsPerPixel, in.cx, in.dx, colour);
      break;
    case IndexedPixel::None:
      break;
  }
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
