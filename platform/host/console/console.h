// The console device in use: standard output and input for the host
// programs, strings for the unit tests (UseStringConsole, in pcsim.h).
#pragma once

#include "platform/host/console/console_keyboard.h"
#include "platform/host/console/console_screen.h"

namespace pcsim {

// Standard output and input, each as a terminal when it is one.
void UseProcessConsole();
ConsoleScreen& CurrentScreen();
ConsoleKeyboard& CurrentKeyboard();

}  // namespace pcsim
