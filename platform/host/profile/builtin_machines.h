// The machine profiles compiled into the programs (from machines/*.json),
// each as the image of the profile already read (profile_image.h).
#pragma once

#include <cstddef>
#include <cstdint>

namespace pcsim {

struct BuiltinMachine {
  const char* name;      // the file name without ".json"
  const uint8_t* image;  // the profile's image
  std::size_t size;      // its length in bytes
};

extern const BuiltinMachine BuiltinMachines[];
extern const std::size_t BuiltinMachineCount;

}  // namespace pcsim
