/*
 * Streams the profile as indented JSON, keeping only the depth and the comma state between calls.
 * A caller writes a key, then one value or object; WriteKey first finishes the previous member's
 * line, so a comma waits until another member is due. The value writers build on WriteRaw, which
 * hands the text to the console.
 */
#include "vidcap/json_output.h"

#include "common/console.h"  // PrintItem, EndLine, CurrentColumn, TrimmedNumber

namespace {

constexpr uint8_t MostDepth = 8;
constexpr uint8_t IndentBlanks = 2;

uint8_t Depth = 0;
// Whether the object at each depth has had a member yet.
bool HasMember[MostDepth] = {};
// The next member's line is begun: its comma and line end are written.
bool MemberLineEnded = false;

const char LowerDigits[] = "0123456789abcdef";
const char UpperDigits[] = "0123456789ABCDEF";

void WriteIndent() {
  Text Blanks;
  for (uint16_t i = 0; i < Depth * IndentBlanks; ++i) Blanks.Append(' ');
  WriteRaw(Blanks);
}

void WriteQuoted(const Text& Quoted) {
  WriteRaw(Text("\"") + Quoted + Text("\""));
}

}  // namespace

void WriteRaw(const Text& Piece) {
  uint16_t Start = 0;
  while (Start < Piece.Length()) {
    // The last chunk may be shorter than the room left, so Start moves by what the chunk holds.
    // CurrentColumn() must stay below ScreenWidth, or an empty chunk would keep the loop from
    // advancing.
    Text Chunk = Piece.Middle(Start, static_cast<uint16_t>(ScreenWidth - CurrentColumn()));
    PrintItem(Chunk);
    Start = static_cast<uint16_t>(Start + Chunk.Length());
  }
}

void StartProfileOutput() {
  Depth = 0;
  for (bool& Member : HasMember) Member = false;
}

void OpenObject() {
  WriteRaw("{");
  // Depth stops at 7, the last index of HasMember.
  if (Depth + 1 < MostDepth) ++Depth;
  // An earlier object at this depth may have left true here, which would put a comma right after
  // the brace.
  HasMember[Depth] = false;
}

void CloseObject() {
  // Lowered first, so the brace lines up with the line that opened the object.
  if (Depth > 0) --Depth;
  EndLine();
  WriteIndent();
  WriteRaw("}");
}

void EndMemberLine() {
  if (MemberLineEnded) return;
  // WriteKey sets the flag only after this test, so the first member gets a line end and no comma.
  if (HasMember[Depth]) WriteRaw(",");
  EndLine();
  MemberLineEnded = true;
}

void WriteKey(const Text& Key) {
  EndMemberLine();
  MemberLineEnded = false;
  HasMember[Depth] = true;
  WriteIndent();
  WriteQuoted(Key);
  WriteRaw(": ");
}

void WriteKey(const char* Key) {
  WriteKey(Text(Key));
}

void WriteNumber(uint32_t Value) {
  WriteRaw(TrimmedNumber(static_cast<int32_t>(Value)));
}

Text HexNumberText(uint32_t Value) {
  // Eight digits hold 32 bits. They are stored lowest first and read back in reverse: 105h is kept
  // as 5, 0, 1. Zero still yields one digit, "0x0".
  char Digits[8];
  uint8_t Count = 0;
  do {
    Digits[Count++] = LowerDigits[Value & 0xF];
    Value >>= 4;
  } while (Value != 0);
  Text Number("0x");
  while (Count > 0) Number.Append(static_cast<uint8_t>(Digits[--Count]));
  return Number;
}

Text WordDigits(uint16_t Value) {
  Text Digits;
  // Highest digit first, zeros kept: 2Eh gives 002E. Shift is signed so that it can pass below 0
  // and end the loop.
  for (int8_t Shift = 12; Shift >= 0; Shift = static_cast<int8_t>(Shift - 4)) {
    Digits.Append(static_cast<uint8_t>(UpperDigits[(Value >> Shift) & 0xF]));
  }
  return Digits;
}

void WriteHex(uint32_t Value) {
  WriteQuoted(HexNumberText(Value));
}

void WriteFlag(bool Value) {
  WriteRaw(Value ? "true" : "false");
}

void WriteFarAddress(FarAddress At) {
  WriteQuoted(WordDigits(At.segment) + Text(":") + WordDigits(At.offset));
}

void WriteString(const char* Literal) {
  WriteQuoted(Text(Literal));
}

void WriteMemoryText(FarAddress At, uint16_t Length) {
  WriteRaw("\"");
  WriteEscapedBytes(At, Length);
  WriteRaw("\"");
}

namespace {

void AppendEscapedByte(Text& Into, uint8_t Code) {
  if (Code == '"' || Code == '\\') {
    Into.Append('\\');
    Into.Append(Code);
  } else if (Code >= 0x20 && Code <= 0x7E) {
    Into.Append(Code);
  } else {
    Into.Append("\\u00");
    Into.Append(static_cast<uint8_t>(LowerDigits[Code >> 4]));
    Into.Append(static_cast<uint8_t>(LowerDigits[Code & 0xF]));
  }
}

}  // namespace

void WriteEscapedBytes(FarAddress At, uint16_t Length) {
  Text Piece;
  for (uint16_t i = 0; i < Length; ++i) {
    AppendEscapedByte(Piece, PeekByte(At.segment, static_cast<uint16_t>(At.offset + i)));
    // Room for the longest escape to come.
    if (Piece.Length() > Text::Capacity - 8) {
      WriteRaw(Piece);
      Piece = Text();
    }
  }
  WriteRaw(Piece);
}

void AppendEscapedBytes(Text& Into, FarAddress At, uint16_t Length) {
  for (uint16_t i = 0; i < Length && !Into.IsFull(); ++i) {
    AppendEscapedByte(Into, PeekByte(At.segment, static_cast<uint16_t>(At.offset + i)));
  }
}
