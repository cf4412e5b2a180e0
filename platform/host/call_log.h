// Every interrupt the program raised (CallLog, pcsim.h), kept by the
// interrupt dispatch.
#pragma once

namespace pcsim {

void ResetCallLog();

}  // namespace pcsim
