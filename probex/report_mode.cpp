#include "probex/report_mode.h"
#include "probex/bit_string.h"
#include "probex/find_mode_in_list.h"
#include "probex/report_extended_information.h"
#include "probex/request_mode_info.h"

#include "common/console.h"
#include "common/vbe.h"  // MarksUnivbe
#include "common/vbe_blocks.h"

namespace {

// The digit of attribute bit k stands at position 16 - k, counting from 1.
bool IsAttributeSet(const Text& AttributeDigits, uint8_t Bit) {
  return AttributeDigits[static_cast<uint16_t>(15 - Bit)] == '1';
}

constexpr uint8_t HardwareBit = mode_attribute::BitNumberOf(mode_attribute::SupportedInHardware);
constexpr uint8_t ExtendedInformationBit =
    mode_attribute::BitNumberOf(mode_attribute::ExtendedInformation);
constexpr uint8_t BiosOutputBit = mode_attribute::BitNumberOf(mode_attribute::BiosOutput);
constexpr uint8_t GraphicsBit = mode_attribute::BitNumberOf(mode_attribute::GraphicsMode);

void PrintSentence(const Text& Sentence) {
  PrintLine(Sentence);
  PrintEmptyLine();
}

}  // namespace

void ReportMode(const Text& ModeText, Single VersionNumber, const Text& UnivbeMarker,
                uint16_t ModeListSegment, uint16_t ModeListOffset, RealModeBuffer& ReplyBuffer,
                RegisterSet& InRegs, RegisterSet& OutRegs) {
  HexReading ModeValue = ReadHexadecimal(ModeText);
  Text ShownMode = ModeText + Text("h");

  // A text that does not begin with a hex digit, or whose value needs more
  // than 32 bits, names no mode: the BIOS is never asked about a made-up one.
  bool Listed = ModeValue.found && !ModeValue.tooLong &&
                FindModeInList(ModeValue.value, ModeListSegment, ModeListOffset);
  if (!Listed) {
    PrintSentence("You don't appear to have any type of support for screen mode " + ShownMode +
                  ".");
    return;
  }

  // A listed mode lies within 0..FFFEh.
  RequestModeInfo(static_cast<uint16_t>(ModeValue.value), ReplyBuffer, InRegs, OutRegs);
  Text AttributeDigits = BitString(ReplyBuffer.Word(mode_info::Attributes));
  bool HardwareSupport = IsAttributeSet(AttributeDigits, HardwareBit);
  // UNIVBE leaves the BIOS output bit clear though its modes have it.
  bool BiosSupport = IsAttributeSet(AttributeDigits, BiosOutputBit) || MarksUnivbe(UnivbeMarker);

  PrintSentence(HardwareSupport ? "Your hardware is compatible with screen mode " + ShownMode + "."
                                : "Your hardware does not support screen mode " + ShownMode + ".");
  PrintSentence(BiosSupport ? "Your BIOS supports screen mode " + ShownMode + "."
                            : "Your BIOS does not support screen mode " + ShownMode + ".");
  if (!HardwareSupport && !BiosSupport) return;

  bool GraphicsMode = IsAttributeSet(AttributeDigits, GraphicsBit);
  PrintSentence(GraphicsMode ? "This is a graphics mode." : "This is a text mode.");

  if (IsAttributeSet(AttributeDigits, ExtendedInformationBit)) {
    ReportExtendedInformation(ReplyBuffer, GraphicsMode, VersionNumber, ModeValue.value);
  } else {
    PrintLine("No extended information available.");
  }
  PrintEmptyLine();
  PrintSentence("There are " + TrimmedNumber(ReplyBuffer.Word(mode_info::BytesPerScanLine)) +
                " bytes per scan line.");
}
