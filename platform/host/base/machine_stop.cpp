/*
 * Ends a run by exception, unwinding the stack to whoever catches RunEnded.
 */
#include "platform/host/base/machine_stop.h"

namespace pcsim {

void StopMachine(int code, const std::string& message) {
  throw RunEnded{code, message};
}

}  // namespace pcsim
