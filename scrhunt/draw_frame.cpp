/*
 * Draws the outline as four runs of single pixels, the later ones skipping corners already drawn.
 */
#include "scrhunt/draw_frame.h"

#include "common/single.h"
#include "scrhunt/plot_pixel.h"

namespace {

void PlotAt(int32_t Column, int32_t Row, RegisterSet& InRegs, RegisterSet& OutRegs) {
  Single X = Single::FromInteger(Column);
  Single Y = Single::FromInteger(Row);
  PlotPixel(X, Y, InRegs, OutRegs);
}

}  // namespace

void DrawFrame(int16_t Width, int16_t Height, RegisterSet& InRegs, RegisterSet& OutRegs) {
  int32_t Right = Width - 1;
  int32_t Bottom = Height - 1;
  // For 640 x 480 the runs plot 640, 479, 639 and 478 pixels, 2236 in all.
  for (int32_t Column = 0; Column <= Right; ++Column) PlotAt(Column, 0, InRegs, OutRegs);
  for (int32_t Row = 1; Row <= Bottom; ++Row) PlotAt(Right, Row, InRegs, OutRegs);
  for (int32_t Column = 0; Column <= Right - 1; ++Column) PlotAt(Column, Bottom, InRegs, OutRegs);
  for (int32_t Row = 1; Row <= Bottom - 1; ++Row) PlotAt(0, Row, InRegs, OutRegs);
}
