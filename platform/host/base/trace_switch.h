// PCSIM_TRACE's switch, which every part that adds trace lines asks.
#pragma once

namespace pcsim {

void SetTracing(bool on);
bool Tracing();

}  // namespace pcsim
