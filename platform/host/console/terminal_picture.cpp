#include "platform/host/console/terminal_picture.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "platform/host/base/hex_text.h"
#include "platform/host/console/cp437.h"

namespace pcsim {
namespace {

constexpr const char* ClearTerminal = "\x1b[0m\x1b[2J\x1b[H";
constexpr const char* PlainColours = "\x1b[0m";
constexpr uint8_t FullBlock = 0xDB;  // code page 437

struct CellShape {
  int across;
  int down;
};

CellShape ShapeOf(PictureStyle style) {
  switch (style) {
    case PictureStyle::Braille:
      return {2, 4};
    case PictureStyle::QuadrantBlocks:
      return {2, 2};
    case PictureStyle::FullBlocks:
    case PictureStyle::Ascii:
      break;
  }
  return {1, 1};
}

// Dots 1-8 of a braille cell by column and row within it.
constexpr uint8_t BrailleDots[4][2] = {{0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}};

// Quadrant blocks by lit quarters: 1 top left, 2 top right, 4 bottom left,
// 8 bottom right.
constexpr char16_t Quadrants[16] = {0x0020, 0x2598, 0x259D, 0x2580, 0x2596, 0x258C, 0x259E, 0x259B,
                                    0x2597, 0x259A, 0x2590, 0x259C, 0x2584, 0x2599, 0x259F, 0x2588};

uint8_t CellBit(PictureStyle style, int across, int down) {
  switch (style) {
    case PictureStyle::Braille:
      return BrailleDots[down][across];
    case PictureStyle::QuadrantBlocks:
      return static_cast<uint8_t>(1 << (down * 2 + across));
    case PictureStyle::FullBlocks:
    case PictureStyle::Ascii:
      break;
  }
  return 1;
}

std::string CellGlyph(PictureStyle style, uint8_t bits) {
  switch (style) {
    case PictureStyle::Braille:
      return Utf8(static_cast<char16_t>(0x2800 + bits));
    case PictureStyle::QuadrantBlocks:
      return Utf8(Quadrants[bits & 0x0F]);
    case PictureStyle::FullBlocks:
      return Cp437Glyph(FullBlock);
    case PictureStyle::Ascii:
      break;
  }
  return "#";
}

// A text mode's character as the terminal can show it: its code page 437
// glyph under UTF-8; without UTF-8 printable ASCII as it is, anything else
// as a full stop, so no byte can act as a control code.
std::string CharacterGlyph(PictureStyle style, uint8_t character) {
  if (style != PictureStyle::Ascii) return Cp437Glyph(character);
  if (character >= 0x20 && character <= 0x7E) return std::string(1, static_cast<char>(character));
  return character == 0 ? " " : ".";
}

long SquaredDistance(const Rgb& a, const Rgb& b) {
  long red = a.red - b.red, green = a.green - b.green, blue = a.blue - b.blue;
  return red * red + green * green + blue * blue;
}

bool IsBlack(const Rgb& colour) {
  return colour.red == 0 && colour.green == 0 && colour.blue == 0;
}

// The 16 colours as xterm shows them by default, in the order of their
// codes (30-37, then 90-97 for the bright ones); terminals differ a little,
// but agree on which is nearest.
constexpr Rgb BasicColours[16] = {
    {0x00, 0x00, 0x00}, {0xCD, 0x00, 0x00}, {0x00, 0xCD, 0x00}, {0xCD, 0xCD, 0x00},
    {0x00, 0x00, 0xEE}, {0xCD, 0x00, 0xCD}, {0x00, 0xCD, 0xCD}, {0xE5, 0xE5, 0xE5},
    {0x7F, 0x7F, 0x7F}, {0xFF, 0x00, 0x00}, {0x00, 0xFF, 0x00}, {0xFF, 0xFF, 0x00},
    {0x5C, 0x5C, 0xFF}, {0xFF, 0x00, 0xFF}, {0x00, 0xFF, 0xFF}, {0xFF, 0xFF, 0xFF}};

// The levels of the 256-colour cube (entries 16-231, 6 x 6 x 6) and its
// grey ramp (232-255).
constexpr uint8_t CubeLevels[6] = {0x00, 0x5F, 0x87, 0xAF, 0xD7, 0xFF};

Rgb Palette256Colour(int index) {
  if (index >= 232) {
    auto grey = static_cast<uint8_t>(8 + 10 * (index - 232));
    return Rgb{grey, grey, grey};
  }
  int cube = index - 16;
  return Rgb{CubeLevels[cube / 36], CubeLevels[cube / 6 % 6], CubeLevels[cube % 6]};
}

template <typename ColourAt>
int NearestOf(const Rgb& colour, int first, int last, ColourAt colourAt, bool blackAllowed) {
  int nearest = -1;
  long nearestDistance = -1;
  for (int index = first; index <= last; ++index) {
    Rgb candidate = colourAt(index);
    if (IsBlack(candidate) && !blackAllowed) continue;
    long distance = SquaredDistance(colour, candidate);
    if (nearest < 0 || distance < nearestDistance) {
      nearest = index;
      nearestDistance = distance;
    }
  }
  return nearest;
}

// The nearest of the colours `first` to `last` that `colourAt` gives. A
// colour that is not black but nearest to black would vanish into a dark
// background: it is taken brightened, its brightest channel at 7Fh (the
// dimmest level the 16 colours have besides black), so it keeps its hue.
template <typename ColourAt>
int NearestColour(const Rgb& colour, int first, int last, ColourAt colourAt) {
  int nearest = NearestOf(colour, first, last, colourAt, true);
  if (IsBlack(colour) || !IsBlack(colourAt(nearest))) return nearest;
  const int brightest = std::max({colour.red, colour.green, colour.blue});
  auto brightened = [&](uint8_t channel) {
    return static_cast<uint8_t>(channel * 0x7F / brightest);
  };
  Rgb bright{brightened(colour.red), brightened(colour.green), brightened(colour.blue)};
  return NearestOf(bright, first, last, colourAt, false);
}

struct Cell {
  uint8_t bits = 0;
  Rgb colour;  // of its first lit pixel in reading order
};

// `pixels` as a walk in reading order, those outside the screen left out.
NextLitPixelOf WalkOf(const ScreenContents& screen) {
  auto sorted = std::make_shared<std::vector<LitPixel>>();
  for (const LitPixel& pixel : screen.pixels) {
    if (pixel.x >= 0 && pixel.y >= 0 && pixel.x < screen.width && pixel.y < screen.height) {
      sorted->push_back(pixel);
    }
  }
  auto before = [](const LitPixel& a, const LitPixel& b) {
    return a.y != b.y ? a.y < b.y : a.x < b.x;
  };
  std::stable_sort(sorted->begin(), sorted->end(), before);
  return [sorted, before](int& x, int& y, Rgb& colour) {
    auto found = std::lower_bound(sorted->begin(), sorted->end(), LitPixel{x, y, {}}, before);
    if (found == sorted->end()) return false;
    x = found->x;
    y = found->y;
    colour = found->colour;
    return true;
  };
}

std::string ColourCount(int bitsPerPixel) {
  int bits = std::min(bitsPerPixel, 24);  // 32 bits: 8:8:8 and 8 unused
  char count[24];
  if (bits < 14) {
    std::snprintf(count, sizeof count, "%ld", 1L << bits);
  } else if (bits < 20) {
    std::snprintf(count, sizeof count, "%ldK", 1L << (bits - 10));
  } else {
    std::snprintf(count, sizeof count, "%ldM", 1L << (bits - 20));
  }
  return count;
}

// The first of `forms` that fits `columns`, or "".
std::string FirstThatFits(const std::vector<std::string>& forms, int columns) {
  for (const std::string& form : forms) {
    if (static_cast<int>(form.size()) <= columns) return form;
  }
  return "";
}

constexpr const char* Keys = "Y = I see the box, N or Enter = I don't, Esc = quit";
constexpr const char* ShortKeys = "Y = box, N = no box, Esc = quit";
constexpr const char* ShortestKeys = "Y/N/Esc";

// The window cannot hold a useful picture: the user still learns why and
// which keys answer.
std::string TooSmallNotice(int columns) {
  char full[96];
  std::snprintf(full, sizeof full, "Window too small for a picture (%dx%d at least) | %s",
                SmallestPictureWindow.columns, SmallestPictureWindow.rows, ShortKeys);
  return FirstThatFits({full, std::string("Window too small | ") + ShortestKeys, "Too small"},
                       columns);
}

}  // namespace

std::string ColourCode(const Rgb& colour, ColourDepth depth) {
  char code[32];
  switch (depth) {
    case ColourDepth::Direct:
      std::snprintf(code, sizeof code, "\x1b[38;2;%d;%d;%dm", colour.red, colour.green,
                    colour.blue);
      return code;
    case ColourDepth::Palette256:
      std::snprintf(code, sizeof code, "\x1b[38;5;%dm",
                    NearestColour(colour, 16, 255, Palette256Colour));
      return code;
    case ColourDepth::Basic: {
      int index = NearestColour(colour, 0, 15, [](int i) { return BasicColours[i]; });
      std::snprintf(code, sizeof code, "\x1b[%dm", index < 8 ? 30 + index : 90 + index - 8);
      return code;
    }
    case ColourDepth::None:
      break;
  }
  return "";
}

std::string StatusLine(const ScreenContents& screen, int columns) {
  const std::string shortMode = HexText(screen.mode, 1) + "h " + std::to_string(screen.width) +
                                "x" + std::to_string(screen.height);
  const std::string mode =
      screen.text ? HexText(screen.mode, 1) + "h text " + std::to_string(screen.width) + "x" +
                        std::to_string(screen.height)
                  : shortMode + " " + ColourCount(screen.bitsPerPixel) + " colours";
  const std::string bar = " | ";
  return FirstThatFits({mode + bar + Keys, mode + bar + ShortKeys, shortMode + bar + ShortKeys,
                        shortMode + bar + ShortestKeys, ShortestKeys},
                       columns);
}

namespace {

// A text mode's characters, one a terminal cell, the screen reduced to the
// window as a graphics mode's pixels are.
std::vector<std::string> TextModeLines(const ScreenContents& screen, int columns, int rows,
                                       const PictureOptions& options) {
  const int across = std::min(screen.width, columns);
  const int down = std::min(screen.height, rows);
  struct Shown {
    bool written = false;
    int row = 0;
    int column = 0;
    const WrittenCell* cell = nullptr;
  };
  std::vector<Shown> shown(static_cast<std::size_t>(across) * down);
  for (const WrittenCell& cell : screen.cells) {
    if (cell.column < 0 || cell.row < 0 || cell.column >= screen.width ||
        cell.row >= screen.height) {
      continue;
    }
    const long x = static_cast<long>(cell.column) * across / screen.width;
    const long y = static_cast<long>(cell.row) * down / screen.height;
    Shown& at = shown[static_cast<std::size_t>(y * across + x)];
    // The first cell in reading order stands for those it covers.
    if (!at.written || cell.row < at.row || (cell.row == at.row && cell.column < at.column)) {
      at = Shown{true, cell.row, cell.column, &cell};
    }
  }
  std::vector<std::string> lines;
  for (int row = 0; row < down; ++row) {
    const Shown* line = &shown[static_cast<std::size_t>(row) * across];
    int end = across;
    while (end > 0 && !line[end - 1].written) --end;
    std::string text;
    std::string colourInForce;
    for (int column = 0; column < end; ++column) {
      if (!line[column].written) {
        text += ' ';
        continue;
      }
      std::string colour = ColourCode(line[column].cell->colour, options.colours);
      if (colour != colourInForce) text += colour;
      colourInForce = colour;
      text += CharacterGlyph(options.style, line[column].cell->character);
    }
    if (!colourInForce.empty()) text += PlainColours;
    lines.push_back(text);
  }
  return lines;
}

}  // namespace

PictureFit FitPicture(int width, int height, int columns, int rows, PictureStyle style) {
  if (width <= 0 || height <= 0 || columns <= 0 || rows <= 0) return {};
  const CellShape shape = ShapeOf(style);
  // The scale in cell widths a pixel (a cell is two cell widths tall): the
  // least of what the window's width and height allow and what keeps a
  // dot's width and height to a pixel at most. Kept as a ratio, so that a
  // picture that fits exactly is not a dot short.
  struct Ratio {
    long over;
    long under;
  };
  const Ratio limits[] = {
      {columns, width}, {2L * rows, height}, {1, shape.across}, {2, shape.down}};
  Ratio scale = limits[0];
  for (const Ratio& limit : limits) {
    if (limit.over * scale.under < scale.over * limit.under) scale = limit;
  }
  PictureFit fit;
  // Whole dots within the exact size, so the picture never outgrows the
  // window or the screen; a line of a screen far wider than tall (or the
  // other way) still gets a dot.
  fit.dotsAcross = std::max(1L, long{width} * shape.across * scale.over / scale.under);
  fit.dotsDown = std::max(1L, long{height} * shape.down * scale.over / (2 * scale.under));
  fit.cellsAcross = static_cast<int>((fit.dotsAcross + shape.across - 1) / shape.across);
  fit.cellsDown = static_cast<int>((fit.dotsDown + shape.down - 1) / shape.down);
  fit.left = (columns - fit.cellsAcross) / 2;
  fit.top = (rows - fit.cellsDown) / 2;
  return fit;
}

std::vector<std::string> PictureLines(const ScreenContents& screen, int columns, int rows,
                                      const PictureOptions& options) {
  if (columns <= 0 || rows <= 0 || screen.width <= 0 || screen.height <= 0) return {};
  if (screen.text) return TextModeLines(screen, columns, rows, options);

  const PictureStyle style = options.style;
  const CellShape shape = ShapeOf(style);
  const PictureFit fit = FitPicture(screen.width, screen.height, columns, rows, style);
  const long across = fit.dotsAcross;
  const long down = fit.dotsDown;
  const int cellsAcross = fit.cellsAcross;
  const int cellsDown = fit.cellsDown;
  std::vector<Cell> cells(static_cast<std::size_t>(cellsAcross) * cellsDown);

  // The pixels in reading order: the first lit one a cell meets gives it
  // its colour, and once a dot is lit the rest of its pixels on the row are
  // skipped, as is the rest of a row of dots all lit. So a frame costs at
  // most a look per dot and row, however many of its pixels are lit.
  const NextLitPixelOf nextLit = screen.nextLit ? screen.nextLit : WalkOf(screen);
  auto firstOfDot = [](long dot, long dots, long pixels) {
    return static_cast<int>((dot * pixels + dots - 1) / dots);
  };
  std::vector<long> litInDotRow(static_cast<std::size_t>(down), 0);
  int x = 0;
  int y = 0;
  Rgb colour;
  while (y < screen.height && nextLit(x, y, colour)) {
    if (x < 0 || y < 0 || x >= screen.width || y >= screen.height) break;
    const long dotX = x * across / screen.width;
    const long dotY = y * down / screen.height;
    Cell& cell =
        cells[static_cast<std::size_t>(dotY / shape.down * cellsAcross + dotX / shape.across)];
    const uint8_t bit =
        CellBit(style, static_cast<int>(dotX % shape.across), static_cast<int>(dotY % shape.down));
    if ((cell.bits & bit) == 0) {
      if (cell.bits == 0) cell.colour = colour;
      cell.bits |= bit;
      if (++litInDotRow[static_cast<std::size_t>(dotY)] == across) {
        y = firstOfDot(dotY + 1, down, screen.height);
        x = 0;
        continue;
      }
    }
    x = firstOfDot(dotX + 1, across, screen.width);
    if (x >= screen.width) {
      x = 0;
      ++y;
    }
  }

  // The picture centred: the blank lines below it keep the status line on
  // the window's last row.
  std::vector<std::string> lines(static_cast<std::size_t>(fit.top));
  const std::string sideBar(static_cast<std::size_t>(fit.left), ' ');
  for (int row = 0; row < cellsDown; ++row) {
    const Cell* line = &cells[static_cast<std::size_t>(row) * cellsAcross];
    int end = cellsAcross;
    while (end > 0 && line[end - 1].bits == 0) --end;
    std::string text = end > 0 ? sideBar : "";
    std::string colourInForce;
    for (int column = 0; column < end; ++column) {
      if (line[column].bits == 0) {
        text += ' ';
        continue;
      }
      std::string colour = ColourCode(line[column].colour, options.colours);
      if (colour != colourInForce) text += colour;
      colourInForce = colour;
      text += CellGlyph(style, line[column].bits);
    }
    if (!colourInForce.empty()) text += PlainColours;
    lines.push_back(text);
  }
  lines.resize(static_cast<std::size_t>(rows));
  return lines;
}

std::string TerminalPicture(const ScreenContents& screen, TerminalSize size,
                            const PictureOptions& options) {
  // Without escapes nothing can be cleared: the picture scrolls in below
  // what was there, and the text that follows begins a line of its own.
  const std::string start = options.escapes ? ClearTerminal : "\r\n";
  const std::string end = options.escapes ? "" : "\r\n";
  if (size.columns < SmallestPictureWindow.columns || size.rows < SmallestPictureWindow.rows) {
    return start + TooSmallNotice(size.columns) + end;
  }
  std::string picture = start;
  for (const std::string& line : PictureLines(screen, size.columns, size.rows - 1, options)) {
    picture += line + "\r\n";
  }
  return picture + StatusLine(screen, size.columns) + end;
}

}  // namespace pcsim
