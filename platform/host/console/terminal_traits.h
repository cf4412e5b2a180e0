// What the terminal on standard output can show, and its size: asked of
// the terminal and the environment when a picture is drawn.
#pragma once

#include <optional>
#include <string>

#include "platform/host/console/terminal_picture.h"

namespace pcsim {

// The window's columns and rows of the terminal open as `device` (80 x 24
// when the terminal does not say).
TerminalSize CurrentTerminalSize(int device);
// Notes every change of the window's size from now on.
void WatchTerminalSize();
// Whether the size changed since the last call.
bool TerminalResizedSinceLastAsked();

// The style PCSIM_PICTURE names under UTF-8: "braille", "cells", or ""
// for quadrant blocks; nothing for any other text.
std::optional<PictureStyle> PictureStyleNamed(const std::string& name);
// Under a UTF-8 locale the style PCSIM_PICTURE names; plain ASCII without
// UTF-8.
PictureStyle ChosenPictureStyle();
// Whether the terminal takes escape sequences: not with TERM unset, empty
// or "dumb".
bool TerminalTakesEscapes();
// From COLORTERM, TERM and NO_COLOR.
ColourDepth TerminalColourDepth();
// All three.
PictureOptions ChosenPictureOptions();

}  // namespace pcsim
