/*
 * Prints a mode's character cell, its size with colours, and its planes and pages. The reply
 * buffer must already hold the mode's information, since nothing here asks the BIOS for it. The
 * cell size read first also serves as the divisor that turns an older BIOS's text mode pixels into
 * columns and rows.
 */
#include "probex/report_extended_information.h"
#include "common/console.h"
#include "common/vbe.h"  // VbeVersionOnePointTwo, IsDoubleScannedStandardMode
#include "common/vbe_blocks.h"
#include "probex/color_count.h"

namespace {

// The quotient in single precision, rounded half to even. A divisor of 0
// (a BIOS that gives no character cell) leaves the value as reported.
int16_t DividedRounded(int16_t Value, uint8_t Divisor) {
  if (Divisor == 0) return Value;
  // A tie goes to the even neighbour: 25 / 2 = 12.5 gives 12, while 27 / 2 = 13.5 gives 14.
  return RoundToInteger16(Single::FromInteger(Value) / Single::FromInteger(Divisor));
}

}  // namespace

void ReportExtendedInformation(const RealModeBuffer& ReplyBuffer, bool GraphicsMode,
                               Single VersionNumber, int32_t ModeValue) {
  uint8_t CharacterWidth = ReplyBuffer.Byte(mode_info::CharacterWidth);
  uint8_t CharacterHeight = ReplyBuffer.Byte(mode_info::CharacterHeight);
  PrintLine("This mode's character size is " + TrimmedNumber(CharacterWidth) + " x " +
            TrimmedNumber(CharacterHeight) + ".");
  PrintEmptyLine();

  int16_t X = SignedWord(ReplyBuffer.Word(mode_info::XResolution));
  int16_t Y = SignedWord(ReplyBuffer.Word(mode_info::YResolution));
  uint8_t Bits = ReplyBuffer.Byte(mode_info::BitsPerPixel);
  uint8_t Planes = ReplyBuffer.Byte(mode_info::NumberOfPlanes);
  bool OlderThanOnePointTwo = VersionNumber < VbeVersionOnePointTwo;

  if (GraphicsMode) {
    PrintPart("This mode's pixel resolution and supported colors are ");
  } else {
    // Older BIOSes give text modes in pixels; the user counts characters.
    if (OlderThanOnePointTwo) {
      X = DividedRounded(X, CharacterWidth);
      Y = DividedRounded(Y, CharacterHeight);
    }
    PrintPart("This mode's character resolution and supported colors are ");
  }
  // Applies to graphics and text modes alike, after any division by the cell: a height of 400 is
  // shown as 200.
  if (OlderThanOnePointTwo && IsDoubleScannedStandardMode(ModeValue)) Y = DividedRounded(Y, 2);
  PrintLine(TrimmedNumber(X), " x ", TrimmedNumber(Y), " x ", ColorText(ColorCount(Bits)), ".");
  PrintEmptyLine();

  // The field counts the pages beyond the first, so 0 is shown as 1.
  PrintLine("It has " + TrimmedNumber(Planes) + " bit planes per pixel and will " + "support " +
            TrimmedNumber(ReplyBuffer.Byte(mode_info::NumberOfImagePages) + 1) + " video page(s).");
}
