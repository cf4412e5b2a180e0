#include "scrhunt/mode_size.h"

#include "scrhunt/mode_info_fields.h"

namespace {

constexpr Single Two = Single::FromBits(0x40000000u);

// The standard modes 00h-06h, 0Dh, 0Eh and 13h, which such BIOSes report
// at twice their height.
bool IsReportedDoubleHigh(int16_t ModeNumber) {
  return (ModeNumber >= 0x00 && ModeNumber <= 0x06) || ModeNumber == 0x0D || ModeNumber == 0x0E ||
         ModeNumber == 0x13;
}

}  // namespace

ModeSize SizeOfMode(int16_t ModeNumber, const RealModeBuffer& ModeInfo, bool OlderThanVbe12) {
  ModeSize Size;
  Size.Width = Single::FromInteger(ModeInfo.Word(XResolutionOffset));
  Size.Height = Single::FromInteger(ModeInfo.Word(YResolutionOffset));
  if (!OlderThanVbe12) return Size;

  bool TextMode = (ModeInfo.Word(ModeAttributesOffset) & GraphicsModeBit) == 0;
  if (TextMode) {
    uint8_t CellWidth = ModeInfo.Byte(XCharSizeOffset);
    uint8_t CellHeight = ModeInfo.Byte(YCharSizeOffset);
    if (CellWidth == 0 || CellHeight == 0) {
      Size.Known = false;
      return Size;
    }
    Size.Width = Size.Width / Single::FromInteger(CellWidth);
    Size.Height = Size.Height / Single::FromInteger(CellHeight);
  }
  if (IsReportedDoubleHigh(ModeNumber)) Size.Height = Size.Height / Two;
  return Size;
}
