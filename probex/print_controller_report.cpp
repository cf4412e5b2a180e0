/*
 * Prints the report from values already copied into ControllerInfo, so it works even after a mode
 * analysis has overwritten the reply buffer.
 */
#include "common/console.h"
#include "probex/controller_info.h"

void PrintControllerReport(const ControllerInfo& Controller, bool ModeGiven) {
  PrintLine("Your VESA version number = ", TrimmedNumber(Controller.VersionNumber));
  PrintEmptyLine();
  PrintLine("Your OEM STRING is '", Controller.OemString, "'.");
  PrintEmptyLine();

  // Set only for VBE 2.0 or later on a run without a mode; otherwise the four values below were
  // never read.
  if (Controller.HasVbeTwoTexts) {
    // The number form's own blanks stand on both sides of the number.
    PrintLine("Your OEM software version = ", NumberForm(Controller.OemSoftwareVersion));
    PrintEmptyLine();
    PrintLine("Vendor = ", Controller.VendorText);
    PrintEmptyLine();
    PrintLine("Product name = ", Controller.ProductText);
    PrintEmptyLine();
    PrintLine("Product revision string = ", Controller.RevisionText);
    PrintEmptyLine();
  }

  // The address text brings its own full stop, so none is added here.
  PrintLine("A list of screen modes supported by your system MIGHT be found at ",
            Controller.ModeListAddressText);
  PrintEmptyLine();

  if (!ModeGiven) {
    PrintLine("Total video memory = ", TrimmedNumber(Controller.TotalMemoryKb), "K");
    PrintEmptyLine();
    PrintEmptyLine();
    PrintLine("Specify video mode (PROBEX hex-mode) for specific mode analysis.");
    PrintEmptyLine();
  }
}
