/*
 * Draws the simulated graphics screen as a grid of full blocks and spaces, with a caption below.
 * Each call compares the display's change count with the one last drawn and does nothing when they
 * are equal, so repeated calls do not redraw the same picture.
 */
#include "platform/host/console/graphics_preview.h"

#include <cstdio>
#include <string>
#include <vector>

#include "platform/host/bios/display.h"
#include "platform/host/console/console.h"
#include "platform/host/pcsim.h"

namespace pcsim {
namespace {

constexpr int PictureColumns = 78;
constexpr int PictureRows = 22;
constexpr const char* LitCell = "\u2588";  // full block
constexpr const char* ClearTerminal = "\x1b[2J\x1b[H";

uint32_t PicturedChange = 0;

}  // namespace

void PreviewGraphicsOnTerminal() {
  ConsoleScreen& screen = CurrentScreen();
  // Returning here leaves PicturedChange alone, so a change not drawn now still counts as new
  // later.
  if (!screen.IsTerminal() || !DisplayIsGraphics()) return;
  if (DisplayChangeCount() == PicturedChange) return;
  PicturedChange = DisplayChangeCount();

  const int width = DisplayWidth();
  const int height = DisplayHeight();
  std::vector<bool> lit(PictureColumns * PictureRows, false);
  ForEachLitPixel([&](int x, int y) {
    // Scales by integer division: at width 640, x = 639 gives 639 * 78 / 640 = 77, the last
    // column.
    int column = static_cast<int>(static_cast<long>(x) * PictureColumns / width);
    int row = static_cast<int>(static_cast<long>(y) * PictureRows / height);
    // One lit pixel is enough to fill its cell, so thin lines survive the reduction.
    lit[static_cast<std::size_t>(row * PictureColumns + column)] = true;
  });

  std::string picture = ClearTerminal;
  for (int row = 0; row < PictureRows; ++row) {
    for (int column = 0; column < PictureColumns; ++column) {
      picture += lit[static_cast<std::size_t>(row * PictureColumns + column)] ? LitCell : " ";
    }
    picture += "\r\n";
  }
  char caption[128];
  std::snprintf(
      caption, sizeof caption,
      "[simulated screen: VBE mode %04Xh, %d x %d, %d bits per pixel, %zu pixels lit]\r\n",
      DisplayMode(), width, height, DisplayBitsPerPixel(), LitPixelCount());
  picture += caption;
  screen.WriteRaw(picture);
  screen.LineEndedByTerminal();
  screen.Flush();
}

}  // namespace pcsim
