// ORVA, the Video7 reporter: recognises a Video7 adapter by its BIOS
// extension, reports its video memory and, for a mode given in hexadecimal
// on the command line, switches the adapter into that mode for a moment to
// learn whether it is supported and at what resolution.
#include <cstdint>

#include "common/bios_functions.h"  // video7_function
#include "common/console.h"  // PrintLine, ClearScreen, CommandLineText, ReadHexadecimal, StartAtFirstColumn
#include "common/program.h"    // RunOrva
#include "common/registers.h"  // RegisterSet, CallVideoBios
#include "orva/print_memory_lines.h"

namespace {

using namespace video7_function;

// BX holds four hexadecimal digits; a mode written with more significant
// digits than that cannot be passed to the adapter.
constexpr uint16_t MostModeDigits = 4;

}  // namespace

void RunOrva() {
  RegisterSet InRegs;
  RegisterSet OutRegs;
  StartAtFirstColumn();

  // Mode-text intake, before the BIOS is asked anything. A final "H" (typed
  // in either case: the command line is upper-cased) only says "hexadecimal".
  Text CommandLine = CommandLineText();
  uint16_t Length = CommandLine.Length();
  if (Length > 0 && CommandLine.Last() == 'H') --Length;
  Text ModeText;
  if (Length > 0) ModeText = CommandLine.Left(Length);

  const char* const MemoryTypeNames[2] = {"DRAM", "VRAM"};

  // Every other field of InRegs is still 0, so BX goes in as 0 and a BIOS
  // without the extension leaves it so.
  InRegs.ax = InstallationCheck;
  CallVideoBios(InRegs, OutRegs);
  uint16_t InstallationAnswer = OutRegs.bx;
  ClearScreen();
  if (InstallationAnswer != video7_function::Signature) {
    PrintLine("You don't have a ORVA/Video7 system.");
    return;
  }

  PrintLine("You have a ORVA (or Video7) video system.");
  PrintEmptyLine();
  InRegs.ax = GetMemoryConfiguration;
  CallVideoBios(InRegs, OutRegs);
  uint8_t MemoryConfiguration = HighByte(OutRegs.ax);
  uint8_t MemoryTypeIndex = MemoryConfiguration >= VramBit ? 1 : 0;
  int16_t BlockCount = static_cast<int16_t>(MemoryConfiguration & ~VramBit);
  PrintEmptyLine();
  PrintMemoryLines(BlockCount, MemoryTypeNames[MemoryTypeIndex]);

  if (Length == 0) {
    PrintEmptyLine();
    PrintLine("Specify video mode (ORVA hex-mode) for specific mode analysis.");
    PrintEmptyLine();
    return;
  }

  InRegs.ax = GetVideoMode;
  CallVideoBios(InRegs, OutRegs);
  uint16_t SavedMode = LowByte(OutRegs.ax);

  // A mode above FFFFh does not fit BX: stop before the adapter is switched.
  // Its digits decide, not its 32-bit reading, so FFFFFFFF (which reads as
  // -1) stops too instead of passing for mode FFFFh.
  HexReading ModeReading = ReadHexadecimal(ModeText);
  uint16_t LeadingZeros = 0;
  while (LeadingZeros < ModeReading.digitCount && ModeText[LeadingZeros] == '0') ++LeadingZeros;
  if (ModeReading.tooLong || ModeReading.digitCount - LeadingZeros > MostModeDigits) {
    StopOnOverflow();
  }

  // A mode text that does not begin with a hexadecimal digit names no mode:
  // the adapter is not switched to a made-up one, and the mode is reported
  // as not supported.
  bool Supported = false;
  Text ResolutionText;
  if (ModeReading.found) {
    int32_t RequestedMode = ModeReading.value;
    InRegs.ax = SetVideoMode;
    InRegs.bx = static_cast<uint16_t>(RequestedMode);
    CallVideoBios(InRegs, OutRegs);

    InRegs.ax = GetVideoMode;
    CallVideoBios(InRegs, OutRegs);
    int16_t ReportedMode = LowByte(OutRegs.ax);
    int16_t Width = SignedWord(OutRegs.bx);
    int16_t Height = SignedWord(OutRegs.cx);

    InRegs.ax = SetVideoMode;
    InRegs.bx = SavedMode;
    CallVideoBios(InRegs, OutRegs);

    // Modes 8000h-FFFFh read as negative numbers and 100h up exceed a byte:
    // neither can equal the mode the adapter reports.
    Supported = RequestedMode == ReportedMode;
    ResolutionText = TrimmedNumber(Width) + " x " + TrimmedNumber(Height);
  }

  if (!Supported) {
    PrintLine("You don't have support for ORVA/Video7 mode ", ModeText, "h.");
    PrintEmptyLine();
    return;
  }
  PrintLine("You have support for ORVA/Video7 mode ", ModeText, "h.");
  PrintEmptyLine();
  PrintLine("Resolution = ", ResolutionText);
  PrintEmptyLine();
  PrintMemoryLines(BlockCount, MemoryTypeNames[MemoryTypeIndex]);
}
