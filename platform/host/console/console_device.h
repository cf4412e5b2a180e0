// The console device in use: standard output and input for the host
// programs, strings for the unit tests.
#pragma once

#include <string>

#include "platform/host/console/console_keyboard.h"
#include "platform/host/console/console_screen.h"

namespace pcsim {

// Standard output and input, each as a terminal when it is one.
void UseProcessConsole();
// A console whose keys come from `keys` as from a pipe (one byte per key
// poll, lines for the numeric questions) and whose output is collected.
void UseStringConsole(const std::string& keys);
// The same with the keys counted as typed by a person: the common layer
// edits the replies, which the collected output gets once they end.
void UseTypedStringConsole(const std::string& keys);
std::string ConsoleOutput();
ConsoleScreen& CurrentScreen();
// The terminal a person sees: standard output when it is one, else the
// terminal the keys come from; none when neither is a terminal.
ConsoleScreen* PictureScreen();
ConsoleKeyboard& CurrentKeyboard();

// What the machine does when a wait for input begins, before the picture
// (the top level saves a screenshot there); none when unset.
void SetNewWaitAction(void (*action)());
// What comes with each wait for input besides the wait: the new wait's
// action, and the picture of the display on a terminal. `newWait`: false
// for the polls that follow the first of one wait, or the 0 of an
// extended key.
// Ends the run when the output has failed, so no key is waited for.
void BeforeWaitingForInput(bool newWait = true);
// Before text is written or the screen cleared: the program's text again
// on a terminal that shows a picture.
void BeforeWritingText(bool clearing = false);

// Output that could not be written stops the machine here, where the
// platform can end the run: the flush that finds it may run where nothing
// may be thrown (a destructor, the ROM emulator's port handlers, the end
// of the run itself), so the screen only keeps the fault.
void EndRunIfOutputFailed();

}  // namespace pcsim
