/*
 * Interprets what a VBE BIOS hands back: its version bytes, its signature, and the texts and mode
 * lists it points to. Far data is fetched one byte or word at a time. Only ModeListReader keeps
 * state between calls; the free functions work from their arguments.
 */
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
  // Repeated division leaves the leading digit: 12 becomes 1, so 1.12 is older, while 25 becomes
  // 2, so 1.25 is not.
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
    // Stepping past FFFFh would wrap to offset 0 and read on from the segment's start.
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

bool HoldsVesaSignature(const RealModeBuffer& buffer) {
  const char* signature = "VESA";
  for (uint16_t index = 0; index < controller_block::SignatureLength; ++index) {
    if (buffer.Byte(static_cast<uint16_t>(controller_block::Signature + index)) !=
        static_cast<uint8_t>(signature[index])) {
      return false;
    }
  }
  return true;
}

bool IsDoubleScannedStandardMode(int32_t modeNumber) {
  return (modeNumber >= 0x00 && modeNumber <= 0x06) || modeNumber == 0x0D || modeNumber == 0x0E ||
         modeNumber == 0x13;
}

bool ModeListReader::Next(uint16_t& mode) {
  if (ended_ || wordsLeft_ == 0) return false;
  --wordsLeft_;
  mode = PeekWord(next_.segment, next_.offset);
  next_.offset = static_cast<uint16_t>(next_.offset + 2);
  // Running out of words leaves ended_ false, so Ended() tells a closed list from one cut short.
  if (mode == EndOfModeList) {
    ended_ = true;
    return false;
  }
  return true;
}
