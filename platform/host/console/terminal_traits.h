// What the terminal on standard output can show, and its size: asked of
// the terminal and the environment when a picture is drawn.
#pragma once

#include "platform/host/console/terminal_picture.h"

namespace pcsim {

// The window's columns and rows (80 x 24 when the terminal does not say).
TerminalSize CurrentTerminalSize();
// Notes every change of the window's size from now on.
void WatchTerminalSize();
// Whether the size changed since the last call.
bool TerminalResizedSinceLastAsked();

// Under a UTF-8 locale quadrant blocks, or braille when PCSIM_PICTURE is
// "braille"; code page 437 cells without UTF-8 or when it is "cells".
PictureStyle ChosenPictureStyle();
// From COLORTERM, TERM and NO_COLOR.
ColourDepth TerminalColourDepth();

}  // namespace pcsim
