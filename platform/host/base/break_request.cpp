/*
 * Holds a pending break as one flag, of a type a signal handler may set.
 */
#include "platform/host/base/break_request.h"

#include <csignal>

namespace pcsim {
namespace {

volatile std::sig_atomic_t Requested = 0;

}  // namespace

void RequestBreak() {
  Requested = 1;
}

bool BreakRequested() {
  return Requested != 0;
}

bool TakeBreakRequest() {
  if (Requested == 0) return false;
  // Requests made before this point merge into one.
  Requested = 0;
  return true;
}

}  // namespace pcsim
