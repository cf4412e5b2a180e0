// PCSIM_SCREENSHOTS=DIR: each time the program waits for a key while the
// simulated display shows a graphics mode or a text mode set through the
// BIOS, the screen is saved as a PNG in DIR, numbered in order, with the
// mode and its size in the name ("0001-mode101-640x480.png",
// "0002-mode109-132x25.png").
#pragma once

#include <string>

namespace pcsim {

// "" turns the screenshots off (the start of every run).
void SetScreenshotDirectory(const std::string& directory);
// Saves the screen when it shows a graphics mode, or a text mode of its
// own (its characters drawn in the console font, 8 x 16 pixels a cell). A
// directory that cannot be made or written ends the screenshots of the
// run; a screen too large for one, or a text mode without the font, is
// skipped. Either way the line for the user is returned (""
// when all went well) and the program goes on.
std::string SaveScreenshotOfDisplay();

}  // namespace pcsim
