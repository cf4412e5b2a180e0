/*
 * Turns the raw controller block into values and texts that no longer depend on the reply buffer.
 * The version is worked out first because it decides whether the VBE 2.0 fields may be read at
 * all.
 */
#include "common/console.h"  // AppendHexForm
#include "common/vbe.h"
#include "common/vbe_blocks.h"
#include "probex/controller_info.h"

namespace {
using namespace controller_block;

// Total memory comes in 64 KB blocks.
constexpr Single KbPerBlock = Single::FromBits(0x42800000u);  // 64
}  // namespace

ControllerInfo ReadControllerInfo(const RealModeBuffer& ReplyBuffer, bool ModeGiven) {
  ControllerInfo Controller;
  Controller.VersionNumber =
      VbeVersionNumber(ReplyBuffer.Byte(VersionMajor), ReplyBuffer.Byte(VersionMinor));
  // Exact: a word times 64 stays below 2^24.
  Controller.TotalMemoryKb = Single::FromInteger(ReplyBuffer.Word(TotalMemory)) * KbPerBlock;
  FarAddress ModeList = ReplyBuffer.FarPointer(ModeListPointer);
  Controller.ModeListSegment = ModeList.segment;
  Controller.ModeListOffset = ModeList.offset;
  Text& AddressText = Controller.ModeListAddressText;
  AddressText = Text();
  AppendHexForm(AddressText, ModeList.segment);
  AddressText.Append(':');
  AppendHexForm(AddressText, ModeList.offset);
  AddressText.Append('.');
  // The text is read now instead of keeping its pointer, since a BIOS may place the string inside
  // the reply buffer itself.
  Controller.OemString = ReadBiosText(ReplyBuffer.FarPointer(OemStringPointer));
  Controller.UnivbeMarker = UnivbeMarker(Controller.OemString);

  // A VBE 1.x BIOS fills only the first 256 bytes: the rest is not its answer.
  if (Controller.VersionNumber >= VbeVersionTwo && !ModeGiven) {
    Controller.HasVbeTwoTexts = true;
    Controller.OemSoftwareVersion =
        VbeVersionNumber(ReplyBuffer.Byte(OemSoftwareMajor), ReplyBuffer.Byte(OemSoftwareMinor));
    Controller.VendorText = ReadBiosText(ReplyBuffer.FarPointer(VendorPointer));
    Controller.ProductText = ReadBiosText(ReplyBuffer.FarPointer(ProductPointer));
    Controller.RevisionText = ReadBiosText(ReplyBuffer.FarPointer(RevisionPointer));
  }
  return Controller;
}
