/*
 * Passes straight through to the platform; nothing here updates the column count by which
 * PrintItem breaks lines.
 */
#include "console.h"
#include "platform.h"  // ConsoleWriteAsideLine, ConsoleKeepOutputOffScreen, ConsoleWriteScreen

void PrintAsideLine(const Text& line) {
  ConsoleWriteAsideLine(line.Bytes(), line.Length());
}

bool KeepOutputOffScreen() {
  return ConsoleKeepOutputOffScreen();
}

void ShowOnScreen(const Text& text) {
  ConsoleWriteScreen(text.Bytes(), text.Length());
}
