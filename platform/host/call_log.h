// Every interrupt the program raised, kept by the interrupt dispatch for
// the unit tests to look at.
#pragma once

#include <cstdint>
#include <vector>

#include "common/registers.h"  // RegisterSet

namespace pcsim {

struct CallRecord {
  uint8_t vector = 0;
  RegisterSet in;   // the registers as loaded
  RegisterSet out;  // the registers afterwards
};

// Adds a call that returned; past the first 262144 calls it is dropped.
void LogCall(const CallRecord& call);
// Every interrupt the program raised, in order (the first 262144 of them).
const std::vector<CallRecord>& CallLog();
void ClearCallLog();

}  // namespace pcsim
