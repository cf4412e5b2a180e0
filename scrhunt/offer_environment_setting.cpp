#include "scrhunt/offer_environment_setting.h"

#include "common/console.h"
#include "scrhunt/type_keystrokes.h"

namespace {

// INT 21h function 0Ch with AL = 06h and DL = FFh: forgets every key typed
// ahead (the BIOS keyboard buffer included), then looks for a key without
// waiting, which finds none. Out of line: it is called twice, and a copy
// in each place costs more than the call.
[[gnu::noinline]] void EmptyTypeAhead(RegisterSet& InRegs, RegisterSet& OutRegs) {
  InRegs.ax = 0x0C06;
  InRegs.dx = 0x00FF;
  CallDos(InRegs, OutRegs);
}

void ExplainSetting(const Text& SetCommand) {
  PrintEmptyLine();
  PrintLine("  Since you had to help this routine out using its 'graphical confirmat", "ion'");
  PrintLines(
      "technique, don't forget to use an appropriate MODE## environment setting\n"
      "before running a ZARDEX program.  The particular command you need is:");
  PrintEmptyLine();
  PrintLine(SetCommand);
  PrintLines(
      "\n"
      "You can put this command in your AUTOEXEC.BAT if you wish.\n"
      "\n"
      "  In the meantime, would you like me to make this environment setting for\n"
      "you ((Y)/N)?");
}

}  // namespace

void OfferEnvironmentSetting(const Single& ModeNumber, const Single& FoundMode, RegisterSet& InRegs,
                             RegisterSet& OutRegs) {
  Text SetCommand("SET MODE");
  AppendTrimmedNumber(SetCommand, ModeNumber);
  SetCommand.Append("=");
  AppendHexForm(SetCommand, RoundToInteger32(FoundMode));
  ExplainSetting(SetCommand);
  Text AnswerKey = UpperCased(WaitForKey());
  if (AnswerKey == "N") return;
  // Keys pressed earlier would otherwise run ahead of the command.
  EmptyTypeAhead(InRegs, OutRegs);
  if (TypeKeystrokes(SetCommand, InRegs, OutRegs)) return;
  // The BIOS buffer had no room for the whole command: take back the part
  // already typed, so the command interpreter is not handed a line cut
  // short and without its Enter.
  EmptyTypeAhead(InRegs, OutRegs);
  PrintLine("The command is too long for the keyboard buffer; please type it yourself.");
}
