// The machine profiles compiled into the programs (from machines/*.json).
#pragma once

#include <cstddef>

namespace pcsim {

struct BuiltinMachine {
  const char* name;  // the file name without ".json"
  const char* json;  // the profile's text, zero-terminated
  std::size_t size;  // its length in bytes
};

extern const BuiltinMachine BuiltinMachines[];
extern const std::size_t BuiltinMachineCount;

}  // namespace pcsim
