// VIDCAP, the capture program: asks the video BIOS everything the three
// programs can ask it and writes the answers to standard output as a
// machine profile, with the video ROM itself, so the simulated PC can
// replay this PC. It only asks and reads: no mode switch, no keystroke, no
// write outside its own two buffers.
#include "common/buffer.h"
#include "common/console.h"  // EndLine, StartAtFirstColumn
#include "common/program.h"  // RunVidcap
#include "vidcap/capture_summary.h"
#include "vidcap/json_output.h"
#include "vidcap/show_progress.h"
#include "vidcap/unwritten_bytes.h"  // TellUnwritten
#include "vidcap/vbe_capture.h"
#include "vidcap/write_machine_sections.h"
#include "vidcap/write_vbe_section.h"
#include "vidcap/write_video_rom.h"

namespace {

// What the capture was run on, as far as the BIOS says.
void WriteCapturedNote(const VbeCapture& Capture, const RealModeBuffer& Controller) {
  WriteKey("_captured");
  WriteRaw("\"by VIDCAP from this PC's video BIOS: ");
  if (!Capture.Present) {
    WriteRaw("no VESA BIOS Extension\"");
    return;
  }
  WriteRaw("VBE ");
  WriteNumber(Controller.Byte(controller_block::VersionMajor));
  WriteRaw(".");
  WriteNumber(Controller.Byte(controller_block::VersionMinor));
  WriteRaw(", OEM string '");
  const CapturedItem& Oem = Capture.Items[OemStringItem];
  WriteEscapedBytes(Oem.At, Oem.Length);
  WriteRaw("'\"");
}

}  // namespace

void RunVidcap() {
  StartAtFirstColumn();
  StartProfileOutput();
  StartProgress();
  Summary = CaptureSummary();
  static RealModeBuffer Controller(ControllerBufferBytes);
  static RealModeBuffer ModeBlock(ModeBlockBytes);
  ShowProgress("Asking the BIOS for its VESA controller information...");
  VbeCapture Capture = CaptureVbe(Controller);
  if (Capture.Present) {
    TellUnwritten(Capture.Unwritten, ToldFrom, Capture.Vbe2BlockBytes, "Controller information");
  }

  OpenObject();
  WriteCapturedNote(Capture, Controller);
  WriteKey("vbe");
  if (Capture.Present) {
    WriteVbeSection(Capture, Controller, ModeBlock);
  } else {
    WriteRaw("null");
  }
  WriteVideo7Section();
  WriteKeyboardSlots();
  WriteVideoRom();
  CloseObject();
  EndLine();
  ShowSummary(Capture, Controller);
}
