/*
 * Holds the tracing state in a file-local flag that starts false.
 */
#include "platform/host/base/tracing.h"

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
