// How many keys the program has taken (a whole key, or a line, each one):
// the video ROM's budget starts afresh after each, and the keyboard, below
// the ROM machine, only counts them.
#pragma once

#include <cstdint>

namespace pcsim {

void NoteKeyTaken();
uint64_t KeysTaken();

}  // namespace pcsim
