// The software interrupts of the simulated PC: each call is answered by the
// BIOS or DOS it goes to, and recorded.
#include "common/platform.h"
#include "platform/host/base/trace_switch.h"   // Tracing
#include "platform/host/bios/dos.h"            // AnswerDos
#include "platform/host/bios/keyboard_bios.h"  // AnswerKeyboardBios
#include "platform/host/bios/video_bios.h"     // AnswerVideoBios
#include "platform/host/call_log.h"
#include "platform/host/console/console_device.h"  // EndRunIfOutputFailed
#include "platform/host/console/standard_error.h"
#include "platform/host/console/terminal_mode.h"
#include "platform/host/machine.h"
#include "platform/host/resident_overlay.h"
#include "platform/host/rom/rom_machine.h"
#include "platform/host/trace_lines.h"

namespace pcsim {
namespace {

void RecordCall(uint8_t vector, const RegisterSet& in, const RegisterSet& out) {
  CallRecord call{vector, in, out};
  LogCall(call);
  if (Tracing()) {
    WriteStandardErrorLine("pcsim: " + CallTraceLine(call));
  }
}

}  // namespace
}  // namespace pcsim

void RaiseInterrupt(uint8_t vector, const RegisterSet& loaded, RegisterSet& out) {
  // A copy first: a service changes only what it answers, and the caller's
  // records may be one and the same.
  RegisterSet answer = loaded;
  switch (vector) {
    case 0x10:
      if (pcsim::VideoRomInstalled()) {
        // A ROM's call may take long: the keys are not raw meanwhile, so
        // Ctrl-C ends it.
        pcsim::UseWorkingInput();
        pcsim::AnswerRomVideoBios(loaded, answer);
      } else {
        pcsim::AnswerVideoBios(loaded, answer);
      }
      pcsim::OverlayVideoAnswer(loaded, answer);
      break;
    case 0x16:
      pcsim::AnswerKeyboardBios(loaded, answer);
      break;
    case 0x21:
      pcsim::AnswerDos(loaded, answer);
      break;
    default:
      break;
  }
  // A ROM's trace lines, or the call's own, may have found the output failed.
  pcsim::EndRunIfOutputFailed();
  pcsim::RecordCall(vector, loaded, answer);
  pcsim::EndRunIfOutputFailed();
  out = answer;
}
