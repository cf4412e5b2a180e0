#include "scrhunt/search_and_report.h"

#include <cstdint>

#include "common/console.h"  // ClearScreen, PrintLine, PrintEmptyLine, HexForm
#include "scrhunt/find_vesa_mode.h"
#include "scrhunt/is_two_fifty_six_color_number.h"
#include "scrhunt/offer_environment_setting.h"
#include "scrhunt/program_state.h"  // HardwareFlag
#include "scrhunt/set_search_target.h"

namespace {

void ReportModeFound(const Single& FoundMode, const Single& Colors, const Single& SearchColors) {
  Text ModeText = HexForm(RoundToInteger32(FoundMode));
  if (Colors == SearchColors.Magnitude()) {
    PrintLine("Found bios mode ", ModeText, "h.");
    return;
  }
  // Only a 16-colour screen can be served by a 256-colour mode.
  PrintLine("  Well, I couldn't find a VESA mode with 16 colors, but I found bios");
  PrintLine("mode ", ModeText, "h.  It has 256 colors.");
}

// The advice points to the kind of support the user did not ask for.
void ReportModeNotFound(const Single& ModeNumber) {
  PrintLine("Couldn't find VESA mode.");
  if (!IsTwoFiftySixColorNumber(ModeNumber)) return;
  PrintEmptyLine();
  // The two pieces of advice share their opening words, kept once; the
  // rest of the first line fits behind them, so the line breaks where it
  // always did.
  PrintPart("  If you haven't already tried, perhaps you should look for a ");
  PrintLines(HardwareFlag == 0 ? "mode\nsupported in hardware." : "bios-\nsupported mode.");
}

}  // namespace

void SearchAndReport(Single& ModeNumber, RegisterSet& InRegs, RegisterSet& OutRegs) {
  Single Width;
  Single Height;
  Single Colors;
  Single SearchColors;
  Single FoundMode;
  SetSearchTarget(ModeNumber, Width, Height, Colors);

  // 0 means that no mode number was given at all.
  if (ModeNumber == Single()) return;

  SearchColors = Colors;
  FindVesaMode(FoundMode, Width, Height, SearchColors, InRegs, OutRegs);

  ClearScreen();
  PrintEmptyLine();
  if (FoundMode.IsNegative()) {
    ReportModeNotFound(ModeNumber);
    return;
  }
  ReportModeFound(FoundMode, Colors, SearchColors);
  // A negative colour count says the user confirmed the mode by eye: only
  // then does a MODE## setting need to be made.
  if (SearchColors.IsNegative()) {
    OfferEnvironmentSetting(ModeNumber, FoundMode, InRegs, OutRegs);
  }
}
