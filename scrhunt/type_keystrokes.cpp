#include "scrhunt/type_keystrokes.h"

#include "common/bios_functions.h"  // keyboard_function
#include "scrhunt/us_keyboard_scan_codes.h"

namespace {

constexpr uint16_t StoreKeystrokeRequest = WordOf(keyboard_function::StoreKeystroke, 0);
constexpr uint16_t EnterKeystroke = 0x1C0D;

// AL comes back non-zero when the buffer had no room for the keystroke.
// Out of line: a copy for each of its two calls costs more than the call.
[[gnu::noinline]] bool StoreKeystroke(uint16_t KeystrokeWord, RegisterSet& InRegs,
                                      RegisterSet& OutRegs) {
  InRegs.ax = StoreKeystrokeRequest;
  InRegs.cx = KeystrokeWord;
  CallKeyboardBios(InRegs, OutRegs);
  return LowByte(OutRegs.ax) == 0;
}

}  // namespace

bool TypeKeystrokes(const Text& Typed, RegisterSet& InRegs, RegisterSet& OutRegs) {
  Text WorkText = WithoutOuterBlanks(Typed);
  bool EnterFlag = true;
  // A final ";" means "type this, but leave the line open for more"; ";;"
  // is the way to type a real final semicolon and still press Enter.
  if (WorkText.Last() == ';') {
    WorkText = WorkText.Left(WorkText.Length() - 1);
    if (WorkText.Last() != ';') EnterFlag = false;
  }
  for (uint16_t i = 0; i < WorkText.Length(); ++i) {
    uint8_t CharacterCode = WorkText[i];
    // No key of the keyboard gives a control character or a code above
    // the tilde, so such characters are not typed at all.
    if (CharacterCode < FirstTypableCode || CharacterCode > LastTypableCode) continue;
    uint8_t ScanCode = UsKeyboardScanCodes[CharacterCode - FirstTypableCode];
    // Once a keystroke is refused the rest would only reach the command
    // interpreter as a line cut short; the caller has to know.
    if (!StoreKeystroke(WordOf(ScanCode, CharacterCode), InRegs, OutRegs)) return false;
  }
  if (EnterFlag) return StoreKeystroke(EnterKeystroke, InRegs, OutRegs);
  return true;
}
