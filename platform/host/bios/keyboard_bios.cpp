// INT 16h: the BIOS keyboard buffer, kept here rather than in the BIOS data
// area, since only the store service and the exit report use it.
#include <vector>

#include "common/bios_data_area.h"
#include "common/bios_functions.h"

#include "platform/host/base/hex_text.h"
#include "platform/host/base/trace_switch.h"
#include "platform/host/bios/keyboard_bios.h"
#include "platform/host/hardware/memory.h"
#include "platform/host/profile/current_profile.h"

namespace pcsim {
namespace {

constexpr uint8_t Stored = 0;
constexpr uint8_t BufferFull = 1;

std::vector<uint16_t> Keystrokes;

// The words at 40:80h and 40:82h bound the keyboard ring, which keeps one
// word free; a standard BIOS's ring of 16 words from 40:1Eh holds 15.
constexpr uint32_t RingStartWord = bios_data_area::LinearAddress(bios_data_area::KeyboardRingStart);
constexpr uint32_t RingEndWord = bios_data_area::LinearAddress(bios_data_area::KeyboardRingEnd);
constexpr uint16_t RingStart = bios_data_area::StandardKeyboardRing;

}  // namespace

void ResetKeyboardBuffer() {
  Keystrokes.clear();
}

// The keystrokes themselves are kept here, but a program reading the BIOS
// data area (as VIDCAP does) finds the ring's size there.
void PlaceKeyboardRing() {
  WriteMemoryWord(RingStartWord, RingStart);
  WriteMemoryWord(RingEndWord,
                  static_cast<uint16_t>(RingStart + 2 * (CurrentProfile().keyboardSlots + 1)));
}

void AnswerKeyboardBios(const RegisterSet& in, RegisterSet& out) {
  switch (HighByte(in.ax)) {
    case keyboard_function::StoreKeystroke:
      StoreKeystroke(in, out);
      break;
    default:
      break;
  }
}

// CX = scan code * 256 + character code; AL = 0 when stored, 1 when full.
void StoreKeystroke(const RegisterSet& in, RegisterSet& out) {
  bool full = Keystrokes.size() >= CurrentProfile().keyboardSlots;
  if (!full) Keystrokes.push_back(in.cx);
  out.ax = WordOf(HighByte(in.ax), full ? BufferFull : Stored);
}

std::vector<uint16_t> KeyboardBufferWords() {
  return Keystrokes;
}

// What the command interpreter would read; the keystroke words only for a
// trace, since they make the line too long to read at a glance.
std::string KeyboardBufferReport() {
  if (Keystrokes.empty()) return "";
  std::string characters;
  std::string words;
  for (uint16_t word : Keystrokes) {
    uint8_t code = LowByte(word);
    if (code >= 0x20 && code <= 0x7E) {
      characters += static_cast<char>(code);
    } else if (code == '\r') {
      characters += "<Enter>";
    } else {
      characters += "<" + HexText(word, 4) + ">";
    }
    if (!words.empty()) words += ' ';
    words += HexText(word, 4);
  }
  return Tracing() ? characters + " [" + words + "]" : characters;
}

}  // namespace pcsim
