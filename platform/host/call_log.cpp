#include "platform/host/call_log.h"

namespace pcsim {
namespace {

// Enough for every frame the mode finder draws; a program that calls on
// without end must not take the host's memory with it.
constexpr std::size_t LongestCallLog = 262144;

std::vector<CallRecord> Calls;

}  // namespace

void LogCall(const CallRecord& call) {
  if (Calls.size() < LongestCallLog) Calls.push_back(call);
}

const std::vector<CallRecord>& CallLog() {
  return Calls;
}

void ClearCallLog() {
  Calls.clear();
}

}  // namespace pcsim
