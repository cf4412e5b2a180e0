// The console's input side: a terminal read key by key, or a stream of
// bytes (a pipe or file on standard input, or the unit tests' keys).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/host/console/console_screen.h"

namespace pcsim {

class ConsoleKeyboard {
 public:
  virtual ~ConsoleKeyboard() = default;

  // A key's byte, or -1 when none is waiting. An extended key gives 0, then
  // its scan code on the next call.
  virtual int16_t PollByte() = 0;
  // Waits for a key's byte (DOS functions 01h, 07h and 08h).
  virtual uint8_t WaitForByte() = 0;
  // A byte only if one is already typed, never waiting (DOS function 06h
  // with DL = FFh); -1 otherwise.
  virtual int16_t TakeTypedByte() = 0;
  // Forgets the keys typed ahead (DOS function 0Ch).
  virtual void DiscardTypeAhead() = 0;
  // One line without its line end (the first `capacity` bytes of it), shown
  // on the screen and ended there (DOS function 0Ah, and the programs'
  // replies from a stream).
  virtual std::vector<uint8_t> ReadLine(std::size_t capacity, ConsoleScreen& screen) = 0;
  // Whether a person types the keys: the common layer then edits the
  // programs' replies itself, key by key through ReplyByte.
  virtual bool KeysAreTyped() const = 0;
  // A key of a reply being edited, waiting for it, coded as PollByte codes
  // keys; a break comes as Ctrl-C, the end of the input (or Ctrl-D on an
  // empty reply) stops the machine.
  virtual int16_t ReplyByte(bool replyEmpty) = 0;
};

// Bytes from `nextByte` (-1 at the end): each byte is one key, read only
// when the program asks for one; `typed`: as if a person typed them (the
// unit tests of the reply editor).
std::unique_ptr<ConsoleKeyboard> MakeStreamKeyboard(std::function<int()> nextByte,
                                                    bool typed = false);
// Standard input as a stream.
std::unique_ptr<ConsoleKeyboard> MakeStandardInputKeyboard();
// Standard input when it is a terminal: raw keys, escape sequences turned
// into extended keys, the terminal's own line editing for lines.
std::unique_ptr<ConsoleKeyboard> MakeTerminalKeyboard();

}  // namespace pcsim
