/*
 * Draws a single point by loading the BIOS pixel-write registers from two rounded coordinates.
 */
#include "scrhunt/plot_pixel.h"

#include <cstdint>

#include "common/bios_functions.h"  // video_function

namespace {
constexpr uint8_t White = 15;
constexpr uint16_t WritePixelInWhite = WordOf(video_function::WriteGraphicsPixel, White);
constexpr uint16_t DisplayPageZero = 0x0000;
}  // namespace

void PlotPixel(const Single& X, const Single& Y, RegisterSet& InRegs, RegisterSet& OutRegs) {
  InRegs.ax = WritePixelInWhite;
  InRegs.bx = DisplayPageZero;
  // The cast keeps the bit pattern, so a coordinate of -1 reaches the BIOS as 65535.
  InRegs.cx = static_cast<uint16_t>(RoundToInteger16(X));
  InRegs.dx = static_cast<uint16_t>(RoundToInteger16(Y));
  CallVideoBios(InRegs, OutRegs);
}
