// A graphics mode on the simulated screen cannot be shown on a text
// terminal as it is; a reduced picture of it can, so a user asked to judge
// a mode by eye sees what the real screen would show.
#pragma once

namespace pcsim {

// When the console is a terminal and the simulated display, in a graphics
// mode, changed since the last picture: clears the terminal and draws the
// frame buffer reduced to character cells, with a line naming the mode.
void PreviewGraphicsOnTerminal();

}  // namespace pcsim
