#include "scrhunt/plot_pixel.h"

#include <cstdint>

namespace {
// AH = 0Ch (write graphics pixel), AL = colour 15.
constexpr uint16_t WritePixelInWhite = 0x0C0F;
constexpr uint16_t DisplayPageZero = 0x0000;
}  // namespace

void PlotPixel(Single& X, Single& Y, RegisterSet& InRegs, RegisterSet& OutRegs) {
  InRegs.ax = WritePixelInWhite;
  InRegs.bx = DisplayPageZero;
  InRegs.cx = static_cast<uint16_t>(RoundToInteger16(X));
  InRegs.dx = static_cast<uint16_t>(RoundToInteger16(Y));
  CallVideoBios(InRegs, OutRegs);
}
