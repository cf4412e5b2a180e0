// A host float as a Single: a float literal is the single nearest to it,
// as a constant of the programs is.
#pragma once

#include <bit>
#include <cstdint>

#include "common/single.h"

inline Single ToSingle(float value) {
  return Single::FromBits(std::bit_cast<uint32_t>(value));
}
