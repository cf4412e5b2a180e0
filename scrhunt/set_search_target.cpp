/*
 * Looks the mode number up in a fixed table and writes the matching row, or the default screen, to
 * the three outputs.
 */
#include "scrhunt/set_search_target.h"

#include <cstdint>

namespace {

struct ZardexScreen {
  int16_t ModeNumber;
  int16_t Width;
  int16_t Height;
  int16_t Colors;
};

constexpr ZardexScreen ZardexScreens[] = {
    {14, 640, 480, 256},   {15, 800, 600, 16},   {16, 800, 600, 256},   {17, 1024, 768, 16},
    {18, 1024, 768, 256},  {19, 1280, 1024, 16}, {20, 1280, 1024, 256}, {21, 1600, 1200, 16},
    {22, 1600, 1200, 256}, {23, 132, 25, 16},    {24, 132, 43, 16},     {25, 132, 50, 16},
};

// Its mode number is never compared or returned; only the size and colours are used.
constexpr ZardexScreen DefaultScreen = {0, 800, 600, 16};

}  // namespace

void SetSearchTarget(const Single& ModeNumber, Single& Width, Single& Height, Single& Colors) {
  ZardexScreen Screen = DefaultScreen;
  // Exact comparisons: a fraction such as 13.5 names no screen.
  for (const ZardexScreen& Listed : ZardexScreens) {
    // The loop runs on after a match, so a number listed twice would take its last row.
    if (ModeNumber == Single::FromInteger(Listed.ModeNumber)) Screen = Listed;
  }
  Width = Single::FromInteger(Screen.Width);
  Height = Single::FromInteger(Screen.Height);
  Colors = Single::FromInteger(Screen.Colors);
}
