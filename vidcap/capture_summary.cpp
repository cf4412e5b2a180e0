/*
 * Puts the closing summary on the screen once the profile is written. ShowSummary draws on the VBE
 * capture, the controller buffer and the shared Summary, which RunVidcap resets at the start and
 * the profile's parts fill as they go, so an earlier call would show unfinished counts. Nothing
 * appears unless KeepsScreenApart() holds, and the first part shown also wipes the progress line.
 */
#include "vidcap/capture_summary.h"

#include "common/console.h"        // HexForm
#include "vidcap/json_output.h"    // AppendEscapedBytes, HexNumberText
#include "vidcap/show_progress.h"  // ShowSummaryPart

CaptureSummary Summary;

namespace {

// "Video ROM not captured: no option ROM ...", from the profile's note.
void ShowNotCaptured(const char* Subject, const char* Note) {
  ShowSummaryPart(Subject);
  ShowSummaryPart(Note);
  ShowSummaryPart("\r\n");
}

}  // namespace

void ShowSummary(const VbeCapture& Capture, const RealModeBuffer& Controller) {
  if (!KeepsScreenApart()) return;
  ShowSummaryPart("VBE: ");
  // Without an answer CaptureVbe returns before it reads the items, so the OEM string is used only
  // in this branch.
  if (Capture.Present) {
    ShowSummaryNumber(Controller.Byte(controller_block::VersionMajor));
    ShowSummaryPart(".");
    ShowSummaryNumber(Controller.Byte(controller_block::VersionMinor));
    ShowSummaryPart(", OEM string '");
    const CapturedItem& Oem = Capture.Items[OemStringItem];
    // One Text has to hold the whole escaped string, so a long one may be cut here, while the
    // profile streams it in pieces.
    Text Escaped;
    AppendEscapedBytes(Escaped, Oem.At, Oem.Length);
    ShowSummaryPart(Escaped);
    ShowSummaryPart("'\r\n");
    ShowSummaryPart("Modes captured: ");
    ShowSummaryNumber(Summary.ModesCaptured);
    ShowSummaryPart(" of the ");
    ShowSummaryNumber(Summary.ModesListed);
    ShowSummaryPart(" listed\r\n");
  } else {
    ShowSummaryPart("none (no VESA BIOS Extension)\r\n");
  }

  if (Summary.Video7) {
    ShowSummaryPart("Video7: mode ");
    ShowSummaryPart(HexForm(Summary.Video7Mode));
    ShowSummaryPart("h, ");
    ShowSummaryNumber(Summary.Video7Width);
    ShowSummaryPart(" x ");
    ShowSummaryNumber(Summary.Video7Height);
    ShowSummaryPart("\r\n");
  } else {
    ShowSummaryPart("Video7: none\r\n");
  }

  // A null note means the keystroke slots were captured; only then is their count shown.
  if (Summary.KeyboardNote != nullptr) {
    ShowNotCaptured("Keyboard buffer ", Summary.KeyboardNote);
  } else {
    ShowSummaryPart("Keyboard buffer: ");
    ShowSummaryNumber(Summary.KeyboardSlots);
    ShowSummaryPart(" keystrokes\r\n");
  }

  if (Summary.RomNote != nullptr) {
    ShowNotCaptured("Video ROM ", Summary.RomNote);
  } else {
    ShowSummaryPart("Video ROM: ");
    ShowSummaryNumber(Summary.RomBytes);
    ShowSummaryPart(" bytes, CRC-32 ");
    // Leading zeros are dropped: a CRC of 0000AB12h shows as 0xab12.
    ShowSummaryPart(HexNumberText(Summary.RomCrc));
    ShowSummaryPart("\r\n");
    if (Summary.RomIsEmulatorStub) {
      ShowSummaryPart("The video ROM is DOSBox's own stub: no other machine can run it\r\n");
    }
  }

  if (Summary.UnwrittenBlocks > 0) {
    ShowSummaryPart("Blocks with bytes the BIOS left unwritten (captured as zeros): ");
    ShowSummaryNumber(Summary.UnwrittenBlocks);
    ShowSummaryPart("\r\n");
  }
}
