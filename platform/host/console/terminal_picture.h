// A picture of the simulated screen in a terminal's character cells, sized
// to the terminal with the screen's proportions kept: Unicode braille (2 x 4
// dots a cell) or quadrant blocks (2 x 2) under a UTF-8 locale, a full block
// (one dot a cell) when asked for, plain ASCII without UTF-8; lit cells in
// the nearest colour the terminal shows. A text mode shows its characters,
// one a cell.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/host/hardware/pixel_colours.h"

namespace pcsim {

enum class PictureStyle { Braille, QuadrantBlocks, FullBlocks, Ascii };
enum class ColourDepth { None, Basic, Palette256, Direct };

struct TerminalSize {
  int columns = 80;
  int rows = 24;
};

// The smallest window a picture is drawn in: a frame there still shows
// all four edges with room inside, above a status line. A smaller window
// gets a one-line notice instead.
constexpr TerminalSize SmallestPictureWindow = {20, 6};

// How the terminal is written to. `escapes` false (TERM=dumb): no escape
// sequence at all, so no clearing and no colour.
struct PictureOptions {
  PictureStyle style = PictureStyle::QuadrantBlocks;
  ColourDepth colours = ColourDepth::None;
  bool escapes = true;
};

struct LitPixel {
  int x = 0;
  int y = 0;
  Rgb colour;
};

// A character cell of a text mode that the BIOS wrote to.
struct WrittenCell {
  int column = 0;
  int row = 0;
  uint8_t character = 0;
  Rgb colour;  // of the attribute's foreground
};

// The first lit pixel at or after column `x` of row `y`, in reading order:
// false when there is none, else `x`, `y` and `colour` are that pixel's.
using NextLitPixelOf = std::function<bool(int& x, int& y, Rgb& colour)>;

// What the picture shows: a graphics mode's frame buffer, or a text mode
// (`text`: width and height in characters, `cells` the characters written).
// The lit pixels come from `nextLit` when it is set, so that the picture
// reads only the pixels its cells need, else from `pixels`, in any order.
struct ScreenContents {
  bool text = false;
  uint16_t mode = 0;
  int width = 0;
  int height = 0;
  int bitsPerPixel = 0;
  std::vector<LitPixel> pixels;
  NextLitPixelOf nextLit;
  std::vector<WrittenCell> cells;
};

// The terminal's code for the colour nearest to `colour` among those it
// shows ("" for none). A colour that is not black never becomes black.
std::string ColourCode(const Rgb& colour, ColourDepth depth);
// The line under the picture: the mode and the keys, in as few words as
// `columns` needs ("" when even the shortest form does not fit).
std::string StatusLine(const ScreenContents& screen, int columns = 80);
// Where a graphics mode's picture lies in a window of `columns` x `rows`
// cells: the most whole dots that keep the screen's proportions, a cell
// taken as twice as tall as it is wide, and never more than a dot a pixel;
// centred, what is left being blank bars at the sides or above and below.
struct PictureFit {
  long dotsAcross = 0;
  long dotsDown = 0;
  int cellsAcross = 0;
  int cellsDown = 0;
  int left = 0;  // blanks before each line of the picture
  int top = 0;   // blank lines above it
};
PictureFit FitPicture(int width, int height, int columns, int rows, PictureStyle style);
// The picture's lines, each without its line end and trailing blanks, at
// most `columns` cells wide; a graphics mode's are `rows` lines, bars
// included, laid out as FitPicture says. A text mode's characters take a
// cell each, each axis reduced to the window on its own.
std::vector<std::string> PictureLines(const ScreenContents& screen, int columns, int rows,
                                      const PictureOptions& options);
// Everything written to the terminal: clear, the picture, the status line
// under it on one row (a graphics mode's on the window's last), no final
// line end; in a window smaller than
// SmallestPictureWindow, one line saying so. Without escapes the picture
// begins on a new line and ends with one.
std::string TerminalPicture(const ScreenContents& screen, TerminalSize size,
                            const PictureOptions& options);

}  // namespace pcsim
