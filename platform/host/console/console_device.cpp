#include "platform/host/console/console_device.h"

#include <fcntl.h>
#include <unistd.h>

#include <memory>

#include "common/exit_codes.h"  // WriteFailedExitCode
#include "common/platform.h"
#include "platform/host/base/keys_taken.h"
#include "platform/host/base/machine_stop.h"
#include "platform/host/console/cp437.h"
#include "platform/host/console/display_on_terminal.h"
#include "platform/host/console/standard_error.h"
#include "platform/host/console/terminal_mode.h"
#include "platform/host/console/terminal_traits.h"

namespace pcsim {
namespace {

// The string console's output and keys come first: statics are destroyed
// in the reverse order, and the screen flushes into the output when it is.
std::string CapturedOutput;
std::string StringKeys;
std::size_t NextStringKey = 0;
std::unique_ptr<ConsoleScreen> Screen;
std::unique_ptr<ConsoleKeyboard> Keyboard;
// A poll that gave a whole key ended a wait; the next one begins another.
bool LastPollEndedWait = true;
// A reply being edited, and how many characters of it are shown.
bool ReplyOpen = false;
std::size_t ReplyShown = 0;
void (*NewWaitAction)() = nullptr;

}  // namespace

// The terminal the keys come from, opened anew for writing: standard input
// itself may be open for reading only.
int OpenTerminalOfInput() {
  const char* name = ttyname(STDIN_FILENO);
  if (name == nullptr) return -1;
  return open(name, O_WRONLY | O_NOCTTY | O_CLOEXEC);
}

void UseProcessConsole() {
  bool terminal = isatty(STDOUT_FILENO) == 1;
  Screen = std::make_unique<ConsoleScreen>(terminal, nullptr);
  // Keys from a person and the output elsewhere: the person still sees
  // what the program shows, on the terminal the keys come from, and the
  // output gets exactly the transcript it would get from a pipe's keys.
  if (!terminal && isatty(STDIN_FILENO) == 1) {
    int device = OpenTerminalOfInput();
    if (device >= 0) Screen->SetMirror(std::make_unique<ConsoleScreen>(true, nullptr, device));
  }
  if (PictureScreen() != nullptr) WatchTerminalSize();
  if (isatty(STDIN_FILENO) == 1) {
    SaveTerminalSettings();
    Keyboard = MakeTerminalKeyboard();
  } else {
    Keyboard = MakeStandardInputKeyboard();
  }
}

namespace {

void UseStringKeys(const std::string& keys, bool typed) {
  Screen.reset();
  CapturedOutput.clear();
  StringKeys = keys;
  NextStringKey = 0;
  LastPollEndedWait = true;
  ReplyOpen = false;
  ReplyShown = 0;
  Screen = std::make_unique<ConsoleScreen>(false, &CapturedOutput);
  Keyboard = MakeStreamKeyboard(
      [] {
        if (NextStringKey >= StringKeys.size()) return -1;
        return static_cast<int>(static_cast<uint8_t>(StringKeys[NextStringKey++]));
      },
      typed);
}

}  // namespace

void UseStringConsole(const std::string& keys) {
  UseStringKeys(keys, false);
}

void UseTypedStringConsole(const std::string& keys) {
  UseStringKeys(keys, true);
}

std::string ConsoleOutput() {
  CurrentScreen().Flush();
  return CapturedOutput;
}

ConsoleScreen& CurrentScreen() {
  if (!Screen) UseStringConsole("");
  return *Screen;
}

ConsoleScreen* PictureScreen() {
  ConsoleScreen& screen = CurrentScreen();
  return screen.IsTerminal() ? &screen : screen.Mirror();
}

ConsoleKeyboard& CurrentKeyboard() {
  if (!Keyboard) UseStringConsole("");
  return *Keyboard;
}

void SetNewWaitAction(void (*action)()) {
  NewWaitAction = action;
}

void BeforeWaitingForInput(bool newWait) {
  if (newWait && NewWaitAction) NewWaitAction();
  ShowDisplayBeforeWaiting();
  CurrentScreen().Flush();
  EndRunIfOutputFailed();
}

void BeforeWritingText(bool clearing) {
  LeavePictureForText(clearing);
}

void EndRunIfOutputFailed() {
  if (const std::string& fault = CurrentScreen().Fault(); !fault.empty()) {
    StopMachine(WriteFailedExitCode, fault);
  }
}

namespace {

void ReadLineForProgram(uint8_t* bytes, uint16_t capacity, uint16_t& length) {
  std::vector<uint8_t> line = CurrentKeyboard().ReadLine(capacity, CurrentScreen());
  length = static_cast<uint16_t>(line.size());
  NoteKeyTaken();
  for (std::size_t i = 0; i < line.size(); ++i) bytes[i] = line[i];
}

}  // namespace

}  // namespace pcsim

// Each ends the run when a write has failed (the screen flushes as its
// buffer fills, and before every wait), so nothing runs on after output
// was lost.
void ConsoleWrite(const uint8_t* bytes, uint16_t count) {
  pcsim::BeforeWritingText();
  pcsim::CurrentScreen().WriteText(bytes, count);
  pcsim::EndRunIfOutputFailed();
}

void ConsoleEndLine() {
  pcsim::BeforeWritingText();
  pcsim::CurrentScreen().EndLine();
  pcsim::EndRunIfOutputFailed();
}

void ConsoleWriteAsideLine(const uint8_t* bytes, uint16_t count) {
  pcsim::BeforeWritingText();
  pcsim::WriteStandardErrorLine(std::string(bytes, bytes + count));
  pcsim::EndRunIfOutputFailed();  // the flush before the line may have failed
}

bool ConsoleKeepOutputOffScreen() {
  pcsim::ConsoleScreen& screen = pcsim::CurrentScreen();
  if (screen.Mirror() == nullptr) return false;
  screen.KeepOutputOffMirror();
  return true;
}

void ConsoleWriteScreen(const uint8_t* bytes, uint16_t count) {
  pcsim::ConsoleScreen& screen = pcsim::CurrentScreen();
  pcsim::ConsoleScreen* shown = screen.Mirror();
  if (shown == nullptr || screen.MirrorShowsOutput()) return;
  screen.Flush();
  pcsim::EndRunIfOutputFailed();
  for (uint16_t i = 0; i < count; ++i) shown->WriteCharacter(bytes[i]);
  // Shown at once: it tells what the program is doing now.
  shown->Flush();
  pcsim::EndRunIfOutputFailed();
}

void ConsoleClearScreen() {
  pcsim::BeforeWritingText(true);
  pcsim::CurrentScreen().Clear();
  pcsim::EndRunIfOutputFailed();
}

int16_t ConsolePollByte() {
  pcsim::BeforeWaitingForInput(pcsim::LastPollEndedWait);
  int16_t code = pcsim::CurrentKeyboard().PollByte();
  pcsim::LastPollEndedWait = code > 0;
  // A key taken: what the ROM does next was asked for by the person at
  // the keyboard, with a budget of its own.
  if (code > 0) pcsim::NoteKeyTaken();
  return code;
}

void ConsoleReadLine(uint8_t* bytes, uint16_t capacity, uint16_t& length) {
  pcsim::BeforeWaitingForInput();
  pcsim::ReadLineForProgram(bytes, capacity, length);
  pcsim::EndRunIfOutputFailed();  // the echo
}

bool ConsoleKeysAreTyped() {
  return pcsim::CurrentKeyboard().KeysAreTyped();
}

int16_t ConsoleReplyByte() {
  // The whole reply is one wait: the picture and a screenshot at its start.
  pcsim::BeforeWaitingForInput(!pcsim::ReplyOpen);
  pcsim::ReplyOpen = true;
  return pcsim::CurrentKeyboard().ReplyByte(pcsim::ReplyShown == 0);
}

// On the terminal the person sees: the output's, or the mirror of an
// output that goes elsewhere.
void ConsoleEchoReply(uint8_t byte) {
  pcsim::ConsoleScreen& screen = pcsim::CurrentScreen();
  pcsim::ConsoleScreen* shown = screen.IsTerminal() ? &screen : screen.Mirror();
  if (byte == '\b') {
    if (pcsim::ReplyShown > 0) --pcsim::ReplyShown;
    if (shown != nullptr) shown->EraseTyped();
  } else {
    ++pcsim::ReplyShown;
    std::string glyph = byte == '\t'  ? " "
                        : byte < 0x80 ? std::string(1, static_cast<char>(byte))
                                      : pcsim::Cp437Glyph(byte);
    if (shown != nullptr) {
      for (char part : glyph) shown->EchoTyped(static_cast<uint8_t>(part));
    }
  }
  if (shown != nullptr) shown->Flush();
  pcsim::EndRunIfOutputFailed();
}

void ConsoleEndReply(const uint8_t* bytes, uint16_t length) {
  pcsim::ConsoleScreen& screen = pcsim::CurrentScreen();
  // An output that is no terminal gets the reply as typed, as from a pipe.
  if (!screen.IsTerminal()) screen.WriteTextHereOnly(std::vector<uint8_t>(bytes, bytes + length));
  screen.EndLine();
  screen.Flush();
  pcsim::ReplyOpen = false;
  pcsim::ReplyShown = 0;
  pcsim::NoteKeyTaken();
  pcsim::EndRunIfOutputFailed();
}
