/*
 * Both functions write one member through the JSON writer and leave the same facts in the shared
 * Summary. The Video7 one asks the video BIOS, first whether the extension is there at all; the
 * keyboard one makes no BIOS call and works from two words of the BIOS data area.
 */
#include "vidcap/write_machine_sections.h"

#include "common/bios_data_area.h"
#include "common/bios_functions.h"  // video7_function
#include "common/registers.h"
#include "vidcap/capture_summary.h"
#include "vidcap/json_output.h"
#include "vidcap/show_progress.h"

namespace {

using namespace video7_function;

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
  ShowProgress("Asking the BIOS about a Video7 adapter...");
  WriteKey("video7");
  // The later answers mean something only once BX holds the signature. Without it the member is
  // null and Summary's Video7 fields stay as they were.
  if (AskVideo7(InstallationCheck).bx != video7_function::Signature) {
    WriteRaw("null");
    return;
  }
  uint8_t MemoryConfiguration = HighByte(AskVideo7(GetMemoryConfiguration).ax);
  RegisterSet Mode = AskVideo7(GetVideoMode);
  Summary.Video7 = true;
  Summary.Video7Mode = LowByte(Mode.ax);
  Summary.Video7Width = Mode.bx;
  Summary.Video7Height = Mode.cx;
  OpenObject();
  WriteKey("memory_config");
  WriteHex(MemoryConfiguration);
  WriteKey("current_mode");
  WriteHex(LowByte(Mode.ax));
  WriteKey("modes");
  OpenObject();
  // The mode number itself is the key, so "modes" has exactly one entry.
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
  // The ring keeps one word free: it holds one keystroke less than its words.
  uint16_t Start = PeekWord(bios_data_area::Segment, bios_data_area::KeyboardRingStart);
  uint16_t End = PeekWord(bios_data_area::Segment, bios_data_area::KeyboardRingEnd);
  uint16_t Bytes = static_cast<uint16_t>(End - Start);
  // End is compared with Start because the 16-bit difference would wrap. Bounds 1Eh and 3Eh give
  // 32 bytes, 16 words, 15 slots; a single word would leave no slot.
  if (End <= Start || Bytes % 2 != 0 || Bytes / 2 < 2 || Bytes / 2 - 1 > MostSlots) {
    Summary.KeyboardNote = "not captured: the BIOS data area bounds no keyboard buffer at 40:80h";
    WriteKey("_keyboard_slots");
    WriteString(Summary.KeyboardNote);
    return;
  }
  Summary.KeyboardSlots = static_cast<uint16_t>(Bytes / 2 - 1);
  WriteKey("keyboard_slots");
  WriteNumber(Summary.KeyboardSlots);
}
