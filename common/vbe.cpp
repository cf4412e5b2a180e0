#include "vbe.h"

namespace {
constexpr Single Ten = Single::FromBits(0x41200000u);
constexpr Single One = Single::FromBits(0x3F800000u);
constexpr uint16_t MarkerLength = 14;
}  // namespace

Single VbeVersionNumber(uint8_t major, uint8_t minor) {
  Single fraction = Single::FromInteger(minor) / Ten;
  while (fraction >= One) fraction = fraction / Ten;
  return Single::FromInteger(major) + fraction;
}

bool IsOlderThanVbe12(uint8_t major, uint8_t minor) {
  if (major != 1) return major == 0;
  uint8_t leadingDigit = minor;
  while (leadingDigit >= 10) leadingDigit = static_cast<uint8_t>(leadingDigit / 10);
  return leadingDigit <= 1;
}

Text ReadBiosText(FarAddress at) {
  Text text;
  uint16_t offset = at.offset;
  while (!text.IsFull()) {
    uint8_t code = PeekByte(at.segment, offset);
    if (code == 0) break;
    text.Append(code);
    if (offset == 0xFFFF) break;
    ++offset;
  }
  return text;
}

Text UnivbeMarker(const Text& oemString) {
  return UpperCased(WithoutLeadingBlanks(oemString).Left(MarkerLength));
}

bool MarksUnivbe(const Text& marker) {
  return marker == "UNIVERSAL VESA";
}

bool HoldsVesaSignature(const RealModeBuffer& Buffer) {
  const char* Signature = "VESA";
  for (uint16_t Index = 0; Index < controller_block::SignatureLength; ++Index) {
    if (Buffer.Byte(static_cast<uint16_t>(controller_block::Signature + Index)) !=
        static_cast<uint8_t>(Signature[Index])) {
      return false;
    }
  }
  return true;
}

bool IsDoubleScannedStandardMode(int32_t ModeNumber) {
  return (ModeNumber >= 0x00 && ModeNumber <= 0x06) || ModeNumber == 0x0D || ModeNumber == 0x0E ||
         ModeNumber == 0x13;
}

bool ModeListReader::Next(uint16_t& Mode) {
  if (ended_ || wordsLeft_ == 0) return false;
  --wordsLeft_;
  Mode = PeekWord(next_.segment, next_.offset);
  next_.offset = static_cast<uint16_t>(next_.offset + 2);
  if (Mode == EndOfModeList) {
    ended_ = true;
    return false;
  }
  return true;
}
