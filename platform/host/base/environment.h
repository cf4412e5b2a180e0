// The simulated PC's own settings from the environment (PCSIM_..., TERM,
// LANG and the like).
#pragma once

#include <cstdlib>
#include <string>

namespace pcsim {

// The variable's value; empty when it is not set.
inline std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? "" : value;
}

}  // namespace pcsim
