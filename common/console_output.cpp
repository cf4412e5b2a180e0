#include "console.h"
#include "console_internal.h"
#include "exit_codes.h"  // OverflowExitCode
#include "platform.h"    // ConsoleWrite, ConsoleEndLine, ConsoleClearScreen, ExitProgram

namespace {

uint16_t Column = 0;

}  // namespace

uint16_t CurrentColumn() {
  return Column;
}

void StartAtFirstColumn() {
  Column = 0;
}

namespace {

void WriteItem(const uint8_t* bytes, uint16_t length) {
  // An item longer than 255 characters never fits the rest of a line either;
  // at the start of a line every item is written directly.
  if (Column > 0 && length > ScreenWidth - Column) EndLine();
  ConsoleWrite(bytes, length);
  // The screen wraps at its edge; every byte of a text takes one column.
  Column = static_cast<uint16_t>((Column + length) % ScreenWidth);
}

}  // namespace

void PrintItem(const Text& item) {
  WriteItem(item.Bytes(), item.Length());
}

void PrintItem(const char* item) {
  uint16_t length = 0;
  while (item[length] != '\0') ++length;
  WriteItem(reinterpret_cast<const uint8_t*>(item), length);
}

void PrintLines(const char* lines) {
  for (;;) {
    uint16_t length = 0;
    while (lines[length] != '\0' && lines[length] != '\n') ++length;
    // An empty line is only its line end, as PrintEmptyLine writes it.
    if (length > 0) WriteItem(reinterpret_cast<const uint8_t*>(lines), length);
    EndLine();
    if (lines[length] == '\0') return;
    lines += length + 1;
  }
}

void MarkLineEnded() {
  Column = 0;
}

void EndLine() {
  ConsoleEndLine();
  Column = 0;
}

void ClearScreen() {
  ConsoleClearScreen();
  Column = 0;
}

void Beep() {
  // Registers of its own: the programs' records are not the console's.
  RegisterSet in;
  RegisterSet out;
  in.ax = 0x0600;
  in.dx = 0x0007;
  CallDos(in, out);
}

void StopOnOverflow() {
  if (Column > 0) EndLine();
  PrintLine("Overflow");
  ExitProgram(OverflowExitCode);
}
