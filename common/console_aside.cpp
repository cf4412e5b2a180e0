#include "console.h"
#include "platform.h"  // ConsoleWriteAsideLine

void PrintAsideLine(const Text& line) {
  ConsoleWriteAsideLine(line.Bytes(), line.Length());
}
