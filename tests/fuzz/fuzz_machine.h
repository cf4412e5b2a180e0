// A simulated PC built from a fuzz input: the machine, what lies in its
// memory, the command tail and the keys. The machine starts from one of
// the built-in profiles or from nothing, and every part the input names is
// then replaced by what the input gives.
#pragma once

#include <cstddef>
#include <cstdint>

namespace fuzz {

// Starts the machine on the string console, its keys from a pipe or typed
// by a person. Keys are the rest of the input (at most 256 bytes); once
// they run out, a program waiting for one stops.
void StartFuzzMachine(const uint8_t* data, std::size_t size);

}  // namespace fuzz
