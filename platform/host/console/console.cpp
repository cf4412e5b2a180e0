/*
 * Holds the one screen and one keyboard of the process and passes the program's console calls on
 * to them. UseProcessConsole or UseStringConsole chooses the pair; if neither has run, the first
 * use sets up a string console without keys. Written text collects in the screen, so polling,
 * reading a line and ConsoleOutput flush it first.
 */
#include "platform/host/console/console.h"

#include <unistd.h>

#include <memory>

#include "common/platform.h"
#include "platform/host/console/graphics_preview.h"
#include "platform/host/console/terminal_mode.h"
#include "platform/host/pcsim.h"

namespace pcsim {
namespace {

// The string console's output and keys come first: statics are destroyed
// in the reverse order, and the screen flushes into the output when it is.
std::string CapturedOutput;
std::string StringKeys;
std::size_t NextStringKey = 0;
std::unique_ptr<ConsoleScreen> Screen;
std::unique_ptr<ConsoleKeyboard> Keyboard;

}  // namespace

void UseProcessConsole() {
  Screen = std::make_unique<ConsoleScreen>(isatty(STDOUT_FILENO) == 1, nullptr);
  // Input and output are tested separately, so keys can come from a terminal while the output goes
  // to a file, or the reverse.
  if (isatty(STDIN_FILENO) == 1) {
    SaveTerminalSettings();
    Keyboard = MakeTerminalKeyboard();
  } else {
    Keyboard = MakeStandardInputKeyboard();
  }
}

void UseStringConsole(const std::string& keys) {
  // The old screen flushes into CapturedOutput as it is destroyed, so it must go before the clear,
  // or its last text would turn up in the new capture.
  Screen.reset();
  CapturedOutput.clear();
  StringKeys = keys;
  NextStringKey = 0;
  Screen = std::make_unique<ConsoleScreen>(false, &CapturedOutput);
  Keyboard = MakeStreamKeyboard([] {
    if (NextStringKey >= StringKeys.size()) return -1;
    // Through uint8_t, a key byte FFh gives 255 and is not mistaken for the -1 that marks the end.
    return static_cast<int>(static_cast<uint8_t>(StringKeys[NextStringKey++]));
  });
}

std::string ConsoleOutput() {
  CurrentScreen().Flush();
  return CapturedOutput;
}

ConsoleScreen& CurrentScreen() {
  if (!Screen) UseStringConsole("");
  return *Screen;
}

ConsoleKeyboard& CurrentKeyboard() {
  if (!Keyboard) UseStringConsole("");
  return *Keyboard;
}

}  // namespace pcsim

void ConsoleWrite(const uint8_t* bytes, uint16_t count) {
  pcsim::CurrentScreen().WriteText(bytes, count);
}

void ConsoleEndLine() {
  pcsim::CurrentScreen().EndLine();
}

void ConsoleClearScreen() {
  pcsim::CurrentScreen().Clear();
}

int16_t ConsolePollByte() {
  pcsim::PreviewGraphicsOnTerminal();
  pcsim::CurrentScreen().Flush();
  return pcsim::CurrentKeyboard().PollByte();
}

void ConsoleReadLine(uint8_t* bytes, uint16_t capacity, uint16_t& length) {
  pcsim::ConsoleScreen& screen = pcsim::CurrentScreen();
  screen.Flush();
  std::vector<uint8_t> line = pcsim::CurrentKeyboard().ReadLine(capacity, screen);
  // No terminator is added; `length` alone tells where the line ends, and `bytes` needs room for
  // `capacity` bytes.
  length = static_cast<uint16_t>(line.size());
  for (std::size_t i = 0; i < line.size(); ++i) bytes[i] = line[i];
}
