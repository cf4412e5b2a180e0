/*
 * Keeps one process-wide flag, off until SetTracing turns it on.
 */
#include "platform/host/base/trace_switch.h"

namespace pcsim {
namespace {

bool TracingOn = false;

}  // namespace

void SetTracing(bool on) {
  TracingOn = on;
}

bool Tracing() {
  return TracingOn;
}

}  // namespace pcsim
