#include "platform/host/console/display_on_terminal.h"

#include "common/bios_functions.h"
#include "platform/host/console/console_device.h"
#include "platform/host/console/terminal_traits.h"
#include "platform/host/hardware/display.h"
#include "platform/host/hardware/pixel_colours.h"

namespace pcsim {
namespace {

bool PictureShown = false;
// The display's change count at the last picture; it counts only while PictureShown is true.
uint32_t PicturedChange = 0;

// The text screen the console writes to is the standard 80 x 25 mode;
// anything else needs a picture.
bool DisplayNeedsPicture() {
  return DisplayIsGraphics() || DisplayMode() != video_function::StandardTextMode ||
         DisplayWidth() != 80 || DisplayHeight() != 25;
}

}  // namespace

ScreenContents CurrentScreenContents() {
  ScreenContents screen;
  screen.text = !DisplayIsGraphics();
  screen.mode = DisplayMode();
  screen.width = DisplayWidth();
  screen.height = DisplayHeight();
  screen.bitsPerPixel = DisplayBitsPerPixel();
  // Read from the display as the picture walks it: a copy of every lit
  // pixel would cost as much as the frame holds.
  const int bitsPerPixel = screen.bitsPerPixel;
  screen.nextLit = [bitsPerPixel](int& x, int& y, Rgb& colour) {
    uint32_t value = 0;
    if (!NextLitPixel(x, y, value)) return false;
    colour = PixelColour(value, bitsPerPixel);
    return true;
  };
  screen.cells.reserve(TextCellCount());
  ForEachTextCell([&](int column, int row, uint8_t character, uint8_t attribute) {
    screen.cells.push_back(WrittenCell{column, row, character, AttributeColour(attribute)});
  });
  return screen;
}

void ShowDisplayBeforeWaiting() {
  ConsoleScreen* shown = PictureScreen();
  if (shown == nullptr) return;
  ConsoleScreen& screen = *shown;
  bool resized = TerminalResizedSinceLastAsked();
  if (!DisplayNeedsPicture()) {
    LeavePictureForText();
    return;
  }
  // A program polling for keys comes here again and again, so an unchanged picture is not sent
  // twice.
  if (PictureShown && !resized && DisplayChangeCount() == PicturedChange) return;
  PictureShown = true;
  PicturedChange = DisplayChangeCount();
  screen.WriteRaw(TerminalPicture(CurrentScreenContents(), CurrentTerminalSize(screen.Device()),
                                  ChosenPictureOptions()));
  screen.Flush();
}

void LeavePictureForText(bool clearing) {
  // While the display still needs a picture, the picture stays, even when text is written.
  if (!PictureShown || DisplayNeedsPicture()) return;
  PictureShown = false;
  // When the screen is about to be cleared, redrawn text would vanish at once.
  if (!clearing) PictureScreen()->RedrawText();
}

// Restores the text even if the display is still in a graphics mode.
void LeavePictureAtExit() {
  if (!PictureShown) return;
  PictureShown = false;
  PictureScreen()->RedrawText();
}

}  // namespace pcsim
