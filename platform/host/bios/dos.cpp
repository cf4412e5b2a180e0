// INT 21h: the console functions of DOS that the programs use (direct
// console I/O for the bell, the type-ahead flush) and the key and line
// reads that the flush can be followed by.
#include <algorithm>
#include <vector>

#include "platform/host/bios/dos.h"
#include "platform/host/bios/keyboard_bios.h"  // ResetKeyboardBuffer
#include "platform/host/console/console_device.h"
#include "platform/host/hardware/memory.h"

namespace pcsim {
namespace {

constexpr uint8_t InputRequest = 0xFF;

void SetZeroFlag(RegisterSet& out, bool set) {
  out.flags = static_cast<uint16_t>(set ? out.flags | ZeroFlag : out.flags & ~ZeroFlag);
}

void SetAl(RegisterSet& out, uint8_t value) {
  out.ax = WordOf(HighByte(out.ax), value);
}

// AH = 06h. DL = FFh: a key typed ahead (ZF clear) or none (ZF set, AL = 0);
// any other DL is written to the console.
void DirectConsoleIo(const RegisterSet& in, RegisterSet& out) {
  uint8_t character = LowByte(in.dx);
  if (character != InputRequest) {
    BeforeWritingText();
    CurrentScreen().WriteCharacter(character);
    SetAl(out, character);
    return;
  }
  CurrentScreen().Flush();
  int16_t code = CurrentKeyboard().TakeTypedByte();
  SetAl(out, code < 0 ? 0 : static_cast<uint8_t>(code));
  SetZeroFlag(out, code < 0);
}

uint8_t WaitForKey() {
  BeforeWaitingForInput();
  return CurrentKeyboard().WaitForByte();
}

// AH = 01h: waits for a key, shows it, AL = its byte.
void ReadKeyWithEcho(const RegisterSet&, RegisterSet& out) {
  uint8_t code = WaitForKey();
  BeforeWritingText();
  CurrentScreen().WriteCharacter(code);
  SetAl(out, code);
}

// AH = 07h and 08h: waits for a key, AL = its byte.
void ReadKeyWithoutEcho(const RegisterSet&, RegisterSet& out) {
  SetAl(out, WaitForKey());
}

// AH = 0Ah: DS:DX = a buffer whose first byte holds its size; the second
// byte receives the count of characters, then the characters and 0Dh.
void BufferedInput(const RegisterSet& in, RegisterSet&) {
  FarAddress buffer{in.ds, in.dx};
  uint8_t size = ReadFarByte(buffer, 0);
  if (size == 0) return;
  BeforeWaitingForInput();
  std::vector<uint8_t> line = CurrentKeyboard().ReadLine(size - 1u, CurrentScreen());
  EndRunIfOutputFailed();  // the echo
  // Built at its final size: gcc 12 misreads a push_back after an insert
  // into an empty vector as an overflow at -O2.
  std::vector<uint8_t> reply(line.size() + 2);
  reply[0] = static_cast<uint8_t>(line.size());
  std::copy(line.begin(), line.end(), reply.begin() + 1);
  reply.back() = '\r';
  WriteFarBytes(FarAddress{in.ds, static_cast<uint16_t>(in.dx + 1)}, reply);
}

// AH = 0Ch: forgets the keys typed ahead, then runs function AL. On a PC
// the type-ahead is the BIOS keyboard buffer, so the keystrokes stored there
// with INT 16h function 05h go too.
// The console input functions, which 0Ch can also run after its flush.
// False for any other function.
bool AnswerConsoleInput(uint8_t function, const RegisterSet& in, RegisterSet& out) {
  switch (function) {
    case 0x01:
      ReadKeyWithEcho(in, out);
      return true;
    case 0x06:
      DirectConsoleIo(in, out);
      return true;
    case 0x07:
    case 0x08:
      ReadKeyWithoutEcho(in, out);
      return true;
    case 0x0A:
      BufferedInput(in, out);
      return true;
    default:
      return false;
  }
}

void FlushAndRead(const RegisterSet& in, RegisterSet& out) {
  CurrentKeyboard().DiscardTypeAhead();
  ResetKeyboardBuffer();
  AnswerConsoleInput(LowByte(in.ax), in, out);
}

}  // namespace

void AnswerDos(const RegisterSet& in, RegisterSet& out) {
  uint8_t function = HighByte(in.ax);
  if (function == 0x0C) {
    FlushAndRead(in, out);
    return;
  }
  // Any other function is not provided: registers and memory stay as they are.
  AnswerConsoleInput(function, in, out);
}

}  // namespace pcsim
