// The built-in machine profiles as their files are written (machines/*.json),
// comments and all: what `pcsim show` prints for a user to copy and edit.
// Only the pcsim command links them; the programs read the profiles' images
// (builtin_machines.h).
#pragma once

#include <cstddef>

namespace pcsim {

struct BuiltinMachineText {
  const char* name;  // the file name without ".json"
  const char* text;  // the file's bytes
  std::size_t size;  // their count
};

extern const BuiltinMachineText BuiltinMachineTexts[];
extern const std::size_t BuiltinMachineTextCount;

}  // namespace pcsim
