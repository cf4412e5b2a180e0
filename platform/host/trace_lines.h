// PCSIM_TRACE's lines: one on standard error for every interrupt as it
// happens, and the state of the display at exit.
#pragma once

#include <string>

#include "platform/host/call_log.h"  // CallRecord

namespace pcsim {

// "INT 10 AX=4F00 BX=0000 ... FL=0000 -> AX=004F ... FL=0000"
std::string CallTraceLine(const CallRecord& call);
// The lines written at exit: the display, then the Video7 mode when the
// machine has the adapter.
std::string ExitTraceLines();

}  // namespace pcsim
