// PROBEX, the VESA reporter: asks the VESA BIOS Extension for its controller
// information and reports it in sentences; given a mode number in
// hexadecimal, it first analyses that mode.
#include "common/buffer.h"
#include "common/console.h"
#include "common/program.h"
#include "common/registers.h"
#include "common/vbe.h"  // HoldsVesaSignature
#include "probex/controller_info.h"
#include "probex/mode_argument.h"
#include "probex/report_mode.h"

void RunProbex() {
  RegisterSet InRegs;
  RegisterSet OutRegs;
  StartAtFirstColumn();
  ModeArgument Mode = ReadModeArgument(CommandLineText());

  // Both VBE calls answer into this one buffer; a VBE 2.0 BIOS fills all of it.
  static RealModeBuffer ReplyBuffer(ReplyBufferSize);
  RequestControllerInfo(ReplyBuffer, InRegs, OutRegs);
  bool VesaAware = HoldsVesaSignature(ReplyBuffer);

  ClearScreen();
  if (!VesaAware) {
    PrintLine("Your video system is not VESA-aware.");
    return;
  }
  PrintLine("Your video system recognizes VESA.");
  PrintEmptyLine();

  // Everything needed from the controller information is taken now: the
  // mode analysis overwrites the buffer.
  ControllerInfo Controller = ReadControllerInfo(ReplyBuffer, Mode.IsGiven());
  if (Mode.IsGiven()) {
    ReportMode(Mode.ModeText, Controller.VersionNumber, Controller.UnivbeMarker,
               Controller.ModeListSegment, Controller.ModeListOffset, ReplyBuffer, InRegs, OutRegs);
  }
  PrintControllerReport(Controller, Mode.IsGiven());
}
