#include "vidcap/write_machine_sections.h"

#include "common/registers.h"
#include "vidcap/json_output.h"

namespace {

constexpr uint16_t InstallationCheck = 0x6F00;
constexpr uint16_t GetVideoMode = 0x6F04;
constexpr uint16_t GetMemoryConfiguration = 0x6F07;
constexpr uint16_t Video7Signature = 0x5637;

// The BIOS data area's words that bound the keyboard ring (offsets in
// segment 40h). The ring keeps one word free: it holds one keystroke less
// than its words.
constexpr uint16_t BiosDataSegment = 0x40;
constexpr uint16_t KeyboardRingStart = 0x80;
constexpr uint16_t KeyboardRingEnd = 0x82;
constexpr uint16_t MostSlots = 255;

RegisterSet AskVideo7(uint16_t Function) {
  // Every other register goes in as 0: a BIOS without the extension leaves
  // BX so.
  RegisterSet InRegs;
  RegisterSet OutRegs;
  InRegs.ax = Function;
  CallVideoBios(InRegs, OutRegs);
  return OutRegs;
}

}  // namespace

void WriteVideo7Section() {
  WriteKey("video7");
  if (AskVideo7(InstallationCheck).bx != Video7Signature) {
    WriteRaw("null");
    return;
  }
  uint8_t MemoryConfiguration = HighByte(AskVideo7(GetMemoryConfiguration).ax);
  RegisterSet Mode = AskVideo7(GetVideoMode);
  OpenObject();
  WriteKey("memory_config");
  WriteHex(MemoryConfiguration);
  WriteKey("current_mode");
  WriteHex(LowByte(Mode.ax));
  WriteKey("modes");
  OpenObject();
  WriteKey(HexNumberText(LowByte(Mode.ax)));
  WriteRaw("{\"x\": ");
  WriteNumber(Mode.bx);
  WriteRaw(", \"y\": ");
  WriteNumber(Mode.cx);
  WriteRaw("}");
  CloseObject();
  CloseObject();
}

void WriteKeyboardSlots() {
  uint16_t Start = PeekWord(BiosDataSegment, KeyboardRingStart);
  uint16_t End = PeekWord(BiosDataSegment, KeyboardRingEnd);
  uint16_t Bytes = static_cast<uint16_t>(End - Start);
  if (End <= Start || Bytes % 2 != 0 || Bytes / 2 < 2 || Bytes / 2 - 1 > MostSlots) {
    WriteKey("_keyboard_slots");
    WriteString("not captured: the BIOS data area bounds no keyboard buffer at 40:80h");
    return;
  }
  WriteKey("keyboard_slots");
  WriteNumber(Bytes / 2 - 1);
}
