#include "vidcap/write_modes.h"

#include "common/bios_functions.h"  // vbe_function
#include "common/console.h"         // AppendHexForm
#include "vidcap/capture_summary.h"
#include "vidcap/json_output.h"
#include "vidcap/show_progress.h"

namespace {

// A real list names a few dozen modes; a list that runs on through other
// memory may name thousands, each answered by a BIOS that answers for any
// mode. This many keeps the profile well inside the reader's 1 MiB.
constexpr uint16_t MostModes = 512;

// One bit a mode number: the modes already asked about.
uint8_t AskedModes[0x10000 / 8];
UnwrittenBytes Unwritten;

// The bytes of the block that hold the named fields of the profile format.
bool IsNamedFieldByte(uint16_t Index) {
  using namespace mode_info;
  return Index <= Attributes + 1 || (Index >= BytesPerScanLine && Index <= NumberOfImagePages);
}

void AskModeInformation(RealModeBuffer& ModeBlock, uint16_t Mode, uint8_t Fill) {
  for (uint16_t i = 0; i < ModeBlockBytes; ++i) ModeBlock.SetByte(i, Fill);
  RegisterSet InRegs;
  RegisterSet OutRegs;
  InRegs.ax = vbe_function::ReturnModeInformation;
  InRegs.cx = Mode;
  InRegs.es = ModeBlock.Segment();
  InRegs.di = ModeBlock.Offset();
  CallVideoBios(InRegs, OutRegs);
  Unwritten.NoteAnswer(ModeBlock, "", Fill);
}

// Over FFh, then over zeros (the answer kept); a mode the BIOS leaves the
// block alone for gets no entry, as a BIOS without an answer for it.
bool ModeAnswered(RealModeBuffer& ModeBlock, uint16_t Mode) {
  Unwritten.Reset();
  AskModeInformation(ModeBlock, Mode, 0xFF);
  AskModeInformation(ModeBlock, Mode, 0x00);
  return Unwritten.AnyWritten(0, ModeBlockBytes);
}

void WriteNamedField(const char* Key, uint16_t Value) {
  WriteRaw(", ");
  WriteRaw(Text("\"") + Text(Key) + Text("\": "));
  WriteNumber(Value);
}

// Inside the mode's own object: the note goes with the block it is about.
void WriteUnwrittenNoteMember() {
  if (!Unwritten.AnyUnwritten(0, ModeBlockBytes)) return;
  WriteRaw(", \"_unwritten\": ");
  WriteUnwrittenNote(Unwritten, 0, ModeBlockBytes);
}

void WriteModeInformation(const RealModeBuffer& ModeBlock) {
  bool OnlyNamedFields = true;
  for (uint16_t i = 0; i < ModeBlockBytes; ++i) {
    if (!IsNamedFieldByte(i) && ModeBlock.Byte(i) != 0) OnlyNamedFields = false;
  }
  if (!OnlyNamedFields) {
    WriteRaw("{\"raw_hex\": \"");
    for (uint16_t i = 0; i < ModeBlockBytes; ++i) {
      WriteRaw(HexNumberText(static_cast<uint32_t>(0x100 | ModeBlock.Byte(i))).Middle(3, 2));
    }
    WriteRaw("\"");
    WriteUnwrittenNoteMember();
    WriteRaw("}");
    return;
  }
  WriteRaw("{\"attributes\": ");
  WriteHex(ModeBlock.Word(mode_info::Attributes));
  WriteNamedField("bytes_per_line", ModeBlock.Word(mode_info::BytesPerScanLine));
  WriteNamedField("x", ModeBlock.Word(mode_info::XResolution));
  WriteNamedField("y", ModeBlock.Word(mode_info::YResolution));
  WriteNamedField("char_w", ModeBlock.Byte(mode_info::CharacterWidth));
  WriteNamedField("char_h", ModeBlock.Byte(mode_info::CharacterHeight));
  WriteNamedField("planes", ModeBlock.Byte(mode_info::NumberOfPlanes));
  WriteNamedField("bpp", ModeBlock.Byte(mode_info::BitsPerPixel));
  WriteNamedField("banks", ModeBlock.Byte(mode_info::NumberOfBanks));
  WriteNamedField("memory_model", ModeBlock.Byte(mode_info::MemoryModel));
  WriteNamedField("bank_size", ModeBlock.Byte(mode_info::BankSize));
  WriteNamedField("image_pages", ModeBlock.Byte(mode_info::NumberOfImagePages));
  WriteUnwrittenNoteMember();
  WriteRaw("}");
}

}  // namespace

void WriteModes(const CapturedItem& ModeList, RealModeBuffer& ModeBlock) {
  for (uint8_t& Bits : AskedModes) Bits = 0;
  WriteKey("modes");
  OpenObject();
  uint16_t& Captured = Summary.ModesCaptured;
  bool ToldMore = false;
  for (uint16_t i = 0; i < ModeList.Length; ++i) {
    uint16_t Mode =
        PeekWord(ModeList.At.segment, static_cast<uint16_t>(ModeList.At.offset + 2 * i));
    uint8_t Bit = static_cast<uint8_t>(1u << (Mode & 7));
    if ((AskedModes[Mode >> 3] & Bit) != 0) continue;
    AskedModes[Mode >> 3] = static_cast<uint8_t>(AskedModes[Mode >> 3] | Bit);
    ++Summary.ModesListed;
    // Past the last one kept the modes are only counted, for the summary.
    if (Captured == MostModes) {
      if (!ToldMore) {
        WriteKey("_more_modes");
        WriteString("not captured: the list names more modes than VIDCAP keeps");
      }
      ToldMore = true;
      continue;
    }
    Text Doing("Asking the BIOS about mode ");
    AppendHexForm(Doing, Mode);
    Doing.Append("h...");
    ShowProgress(Doing);
    if (!ModeAnswered(ModeBlock, Mode)) continue;
    // The console line comes between two lines of the profile, which the
    // screen may show too.
    EndMemberLine();
    Text Block("Mode ");
    AppendHexForm(Block, Mode);
    Block.Append("h information");
    TellUnwritten(Unwritten, 0, ModeBlockBytes, Block);
    WriteKey(HexNumberText(Mode));
    WriteModeInformation(ModeBlock);
    ++Captured;
  }
  CloseObject();
}
