// A graphics mode on the simulated screen cannot be shown on a text
// terminal as it is; a picture of it can, so a user asked to judge a mode by
// eye sees what the real screen would show. A text mode set through the
// BIOS is shown as the cleared screen it is. Off a terminal nothing of this
// is written.
#pragma once

#include "platform/host/console/terminal_picture.h"

namespace pcsim {

// The screen as the picture shows it.
ScreenContents CurrentScreenContents();

// Before the program waits for input: the picture, when the display shows
// a graphics mode or a text mode of its own and it changed, or the window
// was resized, since it was last drawn; the program's text again once the
// display is back in 80 x 25 text.
void ShowDisplayBeforeWaiting();
// Before the program writes, clears the screen or ends: once the display is
// back in 80 x 25 text, the picture gives way to the program's text (to a
// cleared terminal when `clearing`).
void LeavePictureForText(bool clearing = false);
// At the program's end the terminal shows the program's text again,
// whatever the display shows.
void LeavePictureAtExit();

}  // namespace pcsim
