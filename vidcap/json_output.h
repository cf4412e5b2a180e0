// Writing the profile as JSON through the console, piece by piece, so the
// output streams and needs no buffer beyond one short piece.
#pragma once

#include <cstdint>

#include "common/registers.h"  // FarAddress
#include "common/text.h"

// Writes the piece with no line end of the console's own: the line-fit rule
// would end a line in the middle of a JSON string, so a piece is cut to
// what still fits on the current screen line.
void WriteRaw(const Text& Piece);

// The profile starts outside any object; so does a run in the same process
// as another, whatever object a run stopped in left open.
void StartProfileOutput();
// Objects, one member a line, indented by depth.
void OpenObject();   // "{"
void CloseObject();  // the line end, then "}"
// The comma after the previous member, the line end, the indent and
// "\"key\": ".
void WriteKey(const char* Key);
// A key whose number is a mode ("0x105") or a far address.
void WriteKey(const Text& Key);
// The comma after the previous member and the line end now, ahead of the
// next WriteKey.
void EndMemberLine();

// Values.
void WriteNumber(uint32_t Value);     // decimal
void WriteHex(uint32_t Value);        // "0x9b": lower-case digits, as the reader takes them
void WriteFlag(bool Value);           // true or false
void WriteFarAddress(FarAddress At);  // "C000:2EAB"
// `Length` bytes from memory as a JSON string: printable ASCII as it is,
// every other byte as the \u00XX escape of its Latin-1 code point.
void WriteMemoryText(FarAddress At, uint16_t Length);
// The same without the quotes, for a text inside a longer string.
void WriteEscapedBytes(FarAddress At, uint16_t Length);
// The same added to a text, as far as it holds them.
void AppendEscapedBytes(Text& Into, FarAddress At, uint16_t Length);
// A literal as a JSON string (no escapes needed).
void WriteString(const char* Literal);

// "0x105", lower-case digits.
Text HexNumberText(uint32_t Value);
// Four hex digits, upper case.
Text WordDigits(uint16_t Value);
