// SCRHUNT, the mode finder: settles a ZARDEX mode number from the command
// line or a question, asks for the 256-colour numbers whether hardware or
// BIOS support is wanted, and hands over to the search driver.
#include "common/console.h"  // CommandLineText, ReadDecimal, AskSingle, AskInteger, StartAtFirstColumn
#include "common/program.h"    // RunScrhunt
#include "common/registers.h"  // RegisterSet
#include "common/single.h"     // Single
#include "scrhunt/is_two_fifty_six_color_number.h"
#include "scrhunt/program_state.h"
#include "scrhunt/search_and_report.h"

int16_t HardwareFlag = 0;

void RunScrhunt() {
  // Program-wide state, zero when the program starts; every procedure below
  // works on these same records.
  static Single ModeNumber;
  static RegisterSet InRegs;
  static RegisterSet OutRegs;
  // A run in the same process as another (the unit tests, the fuzzing)
  // starts from zero records too.
  InRegs = RegisterSet();
  OutRegs = RegisterSet();
  StartAtFirstColumn();

  // A number too large for a single stops the program here with "Overflow".
  ModeNumber = ReadDecimal(CommandLineText());
  if (ModeNumber == Single()) {
    // The reply is typed right after the question mark of the prompt.
    ModeNumber = AskSingle("MODE INTEGER?", false);
  }

  HardwareFlag = 0;
  if (IsTwoFiftySixColorNumber(ModeNumber)) {
    HardwareFlag = AskInteger("HARDWARE (1) OR BIOS (0)", true);
    if (HardwareFlag != 0) HardwareFlag = 1;
  }

  SearchAndReport(ModeNumber, InRegs, OutRegs);
}
