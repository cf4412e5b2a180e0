// The VESA BIOS Extension of a profile machine: where its texts, mode list
// and other items live in memory.
#pragma once

namespace pcsim {

// Writes the "rom" layout and the items that have homes of their own into
// memory, for the profile in force.
void PlaceVbeItems();

}  // namespace pcsim
