#include "vidcap/write_video_rom.h"

#include "common/console.h"  // EndLine
#include "common/option_rom.h"
#include "common/registers.h"  // PeekByte
#include "vidcap/capture_summary.h"
#include "vidcap/json_output.h"
#include "vidcap/show_progress.h"

namespace {

using namespace option_rom;

// 64 hex digits a line: the line, indent and quotes included, stays within
// the screen's 80 columns, so no line is broken inside its string.
constexpr uint16_t BytesPerLine = 32;

const char LowerDigits[] = "0123456789abcdef";
constexpr uint16_t VideoVector = 0x10;
constexpr uint16_t VgaVector = 0x6D;

// Past 64K the ROM is reached through a later segment.
uint8_t RomByte(uint32_t At) {
  return PeekByte(static_cast<uint16_t>(VideoSegment + (At >> 4)), static_cast<uint16_t>(At & 0xF));
}

void WriteNote(const char* Note) {
  Summary.RomNote = Note;
  WriteKey("_video_rom");
  WriteString(Note);
}

}  // namespace

void WriteVideoRom() {
  ShowProgress("Reading the video ROM...");
  if (RomByte(0) != SignatureFirst || RomByte(1) != SignatureSecond) {
    WriteNote("not captured: no option ROM at C000:0000 (no 55AAh signature)");
    return;
  }
  uint32_t Size = static_cast<uint32_t>(RomByte(SizeByte)) * BlockBytes;
  if (Size == 0) {
    WriteNote("not captured: the option ROM at C000:0000 declares 0 bytes");
    return;
  }
  uint32_t Crc = CrcStart;
  for (uint32_t i = 0; i < Size; ++i) Crc = AddToCrc(Crc, RomByte(i));
  Summary.RomBytes = Size;
  Summary.RomCrc = CrcEnd(Crc);

  WriteKey("video_rom");
  OpenObject();
  WriteKey("bytes");
  WriteNumber(Size);
  WriteKey("crc32");
  WriteHex(Summary.RomCrc);
  // Where the PC's INT 10h (and the VGA BIOS's own copy of it, 6Dh) point:
  // a ROM run a second time may not hook INT 10h again.
  WriteKey("int10_vector");
  WriteFarAddress(PeekFarPointer(0, VideoVector * 4));
  WriteKey("int6d_vector");
  WriteFarAddress(PeekFarPointer(0, VgaVector * 4));
  uint32_t Trap = EmulatorTrapAt(RomByte, Size);
  if (Trap != 0) {
    Summary.RomIsEmulatorStub = true;
    WriteKey("_video_rom_note");
    WriteRaw("\"DOSBox's own video BIOS, a stub whose calls trap out to DOSBox (FE 38h at C000:");
    WriteRaw(WordDigits(static_cast<uint16_t>(Trap)));
    WriteRaw("h): no other machine can run it; the answers above are what there is of it\"");
  }
  WriteKey("hex");
  WriteRaw("[");
  for (uint32_t Line = 0; Line < Size; Line += BytesPerLine) {
    if (Line > 0) WriteRaw(",");
    EndLine();
    Text Piece("      \"");
    for (uint32_t i = Line; i < Line + BytesPerLine; ++i) {
      uint8_t Byte = RomByte(i);
      Piece.Append(static_cast<uint8_t>(LowerDigits[Byte >> 4]));
      Piece.Append(static_cast<uint8_t>(LowerDigits[Byte & 0xF]));
    }
    Piece.Append('"');
    WriteRaw(Piece);
  }
  EndLine();
  WriteRaw("    ]");
  CloseObject();
}
