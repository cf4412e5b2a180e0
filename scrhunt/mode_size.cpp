/*
 * Takes the two resolution fields as they stand and, for an older BIOS, corrects them afterwards:
 * text modes are divided by their character cell, then listed double-scanned modes are halved in
 * height.
 */
#include "scrhunt/mode_size.h"

#include "common/vbe.h"  // IsDoubleScannedStandardMode
#include "common/vbe_blocks.h"

namespace {
constexpr Single Two = Single::FromBits(0x40000000u);
}  // namespace

ModeSize SizeOfMode(int16_t ModeNumber, const RealModeBuffer& ModeInfo, bool OlderThanVbe12) {
  ModeSize Size;
  Size.Width = Single::FromInteger(ModeInfo.Word(mode_info::XResolution));
  Size.Height = Single::FromInteger(ModeInfo.Word(mode_info::YResolution));
  if (!OlderThanVbe12) return Size;

  bool TextMode = (ModeInfo.Word(mode_info::Attributes) & mode_attribute::GraphicsMode) == 0;
  if (TextMode) {
    uint8_t CellWidth = ModeInfo.Byte(mode_info::CharacterWidth);
    uint8_t CellHeight = ModeInfo.Byte(mode_info::CharacterHeight);
    // Keeps the divisions below from dividing by zero.
    if (CellWidth == 0 || CellHeight == 0) {
      Size.Known = false;
      return Size;
    }
    // For example, 1056 x 400 with an 8 x 16 cell becomes 132 x 25.
    Size.Width = Size.Width / Single::FromInteger(CellWidth);
    Size.Height = Size.Height / Single::FromInteger(CellHeight);
  }
  if (IsDoubleScannedStandardMode(ModeNumber)) Size.Height = Size.Height / Two;
  return Size;
}
