// A picture of the simulated screen in a terminal's character cells, sized
// to the terminal: Unicode braille (2 x 4 pixels a cell) or quadrant blocks
// (2 x 2) under a UTF-8 locale, code page 437's full block (one pixel a
// cell) otherwise; lit cells in the colour of their pixels where the
// terminal shows colour.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/host/hardware/pixel_colours.h"

namespace pcsim {

enum class PictureStyle { Braille, QuadrantBlocks, Cp437Cells };
enum class ColourDepth { None, Basic, Palette256, Direct };

struct TerminalSize {
  int columns = 80;
  int rows = 24;
};

struct LitPixel {
  int x = 0;
  int y = 0;
  Rgb colour;
};

// What the picture shows: a graphics mode's frame buffer, or a text mode
// (`text`: width and height in characters, nothing lit).
struct ScreenContents {
  bool text = false;
  uint16_t mode = 0;
  int width = 0;
  int height = 0;
  int bitsPerPixel = 0;
  std::vector<LitPixel> pixels;
};

// The line under the picture: the mode and the keys.
std::string StatusLine(const ScreenContents& screen);
// The picture's lines, each without its line end and trailing blanks, at
// most `columns` cells wide and `rows` lines high. A screen is never
// enlarged: a mode smaller than the cells' pixels keeps one pixel for each.
std::vector<std::string> PictureLines(const ScreenContents& screen, int columns, int rows,
                                      PictureStyle style, ColourDepth colours);
// Everything written to the terminal: clear, the picture, the status line
// under it (wrapped over as many rows as it needs), no final line end.
std::string TerminalPicture(const ScreenContents& screen, TerminalSize size, PictureStyle style,
                            ColourDepth colours);

}  // namespace pcsim
