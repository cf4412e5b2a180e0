#include "platform/host/console/terminal_picture.h"

#include <algorithm>
#include <cstdio>

#include "platform/host/base/hex_text.h"
#include "platform/host/console/cp437.h"

namespace pcsim {
namespace {

constexpr const char* Keys = "Y = I see the box, N or Enter = I don't, Esc = quit";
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
    case PictureStyle::Cp437Cells:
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
    case PictureStyle::Cp437Cells:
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
    case PictureStyle::Cp437Cells:
      break;
  }
  return Cp437Glyph(FullBlock);
}

int Level6(uint8_t channel) {
  return (channel * 5 + 127) / 255;
}

std::string ColourCode(const Rgb& colour, ColourDepth depth) {
  char code[32];
  switch (depth) {
    case ColourDepth::Direct:
      std::snprintf(code, sizeof code, "\x1b[38;2;%d;%d;%dm", colour.red, colour.green,
                    colour.blue);
      return code;
    case ColourDepth::Palette256:
      std::snprintf(code, sizeof code, "\x1b[38;5;%dm",
                    16 + 36 * Level6(colour.red) + 6 * Level6(colour.green) + Level6(colour.blue));
      return code;
    case ColourDepth::Basic: {
      int index = (colour.red >= 0x80 ? 1 : 0) | (colour.green >= 0x80 ? 2 : 0) |
                  (colour.blue >= 0x80 ? 4 : 0);
      bool bright = std::max({colour.red, colour.green, colour.blue}) >= 0xC0;
      std::snprintf(code, sizeof code, "\x1b[%dm", (bright ? 90 : 30) + index);
      return code;
    }
    case ColourDepth::None:
      break;
  }
  return "";
}

struct Cell {
  uint8_t bits = 0;
  // The cell takes the colour of its first pixel in reading order.
  int firstY = 0;
  int firstX = 0;
  Rgb colour;
};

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

}  // namespace

std::string StatusLine(const ScreenContents& screen) {
  std::string mode = HexText(screen.mode, 1) + "h " + (screen.text ? "text " : "") +
                     std::to_string(screen.width) + "x" + std::to_string(screen.height);
  if (screen.text) {
    mode += ": the BIOS pixel writes show nothing in a text mode on this simulated card";
  } else {
    mode += " " + ColourCount(screen.bitsPerPixel) + " colours";
  }
  return mode + " | " + Keys;
}

std::vector<std::string> PictureLines(const ScreenContents& screen, int columns, int rows,
                                      PictureStyle style, ColourDepth colours) {
  if (columns <= 0 || rows <= 0 || screen.width <= 0 || screen.height <= 0) return {};
  if (screen.text) return std::vector<std::string>(std::min(screen.height, rows));

  const CellShape shape = ShapeOf(style);
  const long across = std::min<long>(screen.width, static_cast<long>(columns) * shape.across);
  const long down = std::min<long>(screen.height, static_cast<long>(rows) * shape.down);
  const int cellsAcross = static_cast<int>((across + shape.across - 1) / shape.across);
  const int cellsDown = static_cast<int>((down + shape.down - 1) / shape.down);
  std::vector<Cell> cells(static_cast<std::size_t>(cellsAcross) * cellsDown);

  for (const LitPixel& pixel : screen.pixels) {
    if (pixel.x < 0 || pixel.y < 0 || pixel.x >= screen.width || pixel.y >= screen.height) {
      continue;
    }
    const long dotX = pixel.x * across / screen.width;
    const long dotY = pixel.y * down / screen.height;
    Cell& cell =
        cells[static_cast<std::size_t>(dotY / shape.down * cellsAcross + dotX / shape.across)];
    bool first = cell.bits == 0 || pixel.y < cell.firstY ||
                 (pixel.y == cell.firstY && pixel.x < cell.firstX);
    if (first) {
      cell.firstY = pixel.y;
      cell.firstX = pixel.x;
      cell.colour = pixel.colour;
    }
    cell.bits |=
        CellBit(style, static_cast<int>(dotX % shape.across), static_cast<int>(dotY % shape.down));
  }

  std::vector<std::string> lines;
  for (int row = 0; row < cellsDown; ++row) {
    const Cell* line = &cells[static_cast<std::size_t>(row) * cellsAcross];
    int end = cellsAcross;
    while (end > 0 && line[end - 1].bits == 0) --end;
    std::string text;
    std::string colourInForce;
    for (int column = 0; column < end; ++column) {
      if (line[column].bits == 0) {
        text += ' ';
        continue;
      }
      std::string colour = ColourCode(line[column].colour, colours);
      if (colour != colourInForce) text += colour;
      colourInForce = colour;
      text += CellGlyph(style, line[column].bits);
    }
    if (!colourInForce.empty()) text += PlainColours;
    lines.push_back(text);
  }
  return lines;
}

std::string TerminalPicture(const ScreenContents& screen, TerminalSize size, PictureStyle style,
                            ColourDepth colours) {
  const int columns = std::max(size.columns, 1);
  const std::string status = StatusLine(screen);
  const int statusRows = static_cast<int>((status.size() + columns - 1) / columns);
  std::string picture = ClearTerminal;
  for (const std::string& line :
       PictureLines(screen, columns, size.rows - statusRows, style, colours)) {
    picture += line + "\r\n";
  }
  return picture + status;
}

}  // namespace pcsim
