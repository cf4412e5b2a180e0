// The two information blocks of the VESA BIOS Extension and the mode list
// they lead to, laid out once for everything that reads or writes them: the
// programs, VIDCAP, the simulated BIOS, the DOS fixture and the tests.
// Offsets are in bytes from the start of the block.
#pragma once

#include <cstdint>

// The controller-information block that function 4F00h writes into the
// caller's buffer.
namespace controller_block {
// The caller's buffer: a VBE 2.0 BIOS asked with "VBE2" fills all of it,
// any other answer is the first half.
constexpr uint16_t Bytes = 512;
constexpr uint16_t VbeOneBytes = 256;

constexpr uint16_t Signature = 0x00;  // "VESA" in the answer, "VBE2" in the request
constexpr uint16_t SignatureLength = 4;
constexpr uint16_t VersionMinor = 0x04;
constexpr uint16_t VersionMajor = 0x05;
constexpr uint16_t OemStringPointer = 0x06;
constexpr uint16_t Capabilities = 0x0A;  // a double word
constexpr uint16_t ModeListPointer = 0x0E;
constexpr uint16_t TotalMemory = 0x12;  // in 64 KB blocks
constexpr uint16_t OemSoftwareMinor = 0x14;
constexpr uint16_t OemSoftwareMajor = 0x15;
constexpr uint16_t VendorPointer = 0x16;
constexpr uint16_t ProductPointer = 0x1A;
constexpr uint16_t RevisionPointer = 0x1E;
// The reserved area after the named fields, where some BIOSes build the
// mode list, and the OEM data area of 256 bytes, where a VBE 2.0 BIOS may
// put its texts.
constexpr uint16_t ReservedArea = 0x22;
constexpr uint16_t OemDataArea = 0x100;
constexpr uint16_t OemDataAreaBytes = 256;

// The block's far pointers, in the order the items they point to are laid
// out back to back: OEM string, vendor, product, revision, mode list.
constexpr uint8_t ItemPointerCount = 5;
inline constexpr uint16_t ItemPointers[ItemPointerCount] = {
    OemStringPointer, VendorPointer, ProductPointer, RevisionPointer, ModeListPointer};
}  // namespace controller_block

// The mode-information block that function 4F01h writes.
namespace mode_info {
constexpr uint16_t Bytes = 256;

constexpr uint16_t Attributes = 0x00;
constexpr uint16_t BytesPerScanLine = 0x10;
constexpr uint16_t XResolution = 0x12;
constexpr uint16_t YResolution = 0x14;
constexpr uint16_t CharacterWidth = 0x16;
constexpr uint16_t CharacterHeight = 0x17;
constexpr uint16_t NumberOfPlanes = 0x18;
constexpr uint16_t BitsPerPixel = 0x19;
constexpr uint16_t NumberOfBanks = 0x1A;
constexpr uint16_t MemoryModel = 0x1B;
constexpr uint16_t BankSize = 0x1C;
constexpr uint16_t NumberOfImagePages = 0x1D;
}  // namespace mode_info

// Bits of the mode attributes word.
namespace mode_attribute {
constexpr uint16_t SupportedInHardware = 0x0001;
constexpr uint16_t ExtendedInformation = 0x0002;
constexpr uint16_t BiosOutput = 0x0004;
constexpr uint16_t GraphicsMode = 0x0010;

// The number of the bit a one-bit mask holds (0 for 0001h), for a reader
// that takes the attributes as digits.
constexpr uint8_t BitNumberOf(uint16_t mask) {
  uint8_t number = 0;
  while (mask > 1) {
    mask = static_cast<uint16_t>(mask >> 1);
    ++number;
  }
  return number;
}
}  // namespace mode_attribute

// The mode list: 16-bit mode numbers up to the closing FFFFh.
constexpr uint16_t EndOfModeList = 0xFFFF;
// Every word of a segment once: a list that has not ended by then never
// will, since a walk would only go round the same words again.
constexpr uint16_t MostModeListEntries = 0x8000;
