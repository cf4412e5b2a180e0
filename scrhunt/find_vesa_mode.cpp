#include "scrhunt/find_vesa_mode.h"

#include <cstdint>

#include "common/bios_functions.h"  // vbe_function
#include "common/buffer.h"          // RealModeBuffer
#include "common/vbe.h"  // IsOlderThanVbe12, ReadBiosText, MarksUnivbe, HoldsVesaSignature
#include "common/vbe_blocks.h"
#include "scrhunt/confirm_graphically.h"
#include "scrhunt/mode_candidates.h"
#include "scrhunt/program_state.h"  // MinusOne
#include "scrhunt/walk_mode_list.h"

namespace {

// A VBE 2.0 BIOS fills all of it when asked with "VBE2".
constexpr uint16_t InformationBufferBytes = controller_block::Bytes;
constexpr uint32_t ParagraphBytes = 16;
// A mode list whose segment lies this close above the buffer's may lie
// inside it.
constexpr int32_t InformationBufferParagraphs = InformationBufferBytes / ParagraphBytes;
constexpr int16_t TwoFiftySixColors = 256;

uint32_t LinearAddress(FarAddress Address) {
  return static_cast<uint32_t>(Address.segment) * ParagraphBytes + Address.offset;
}

// 4F01h would overwrite a mode list that lies in the information buffer.
// Besides the segment test, a list whose first entry lies in the buffer
// through a segment of its own counts too: the segment test alone would
// miss it when the buffer does not start at offset 0.
bool ModeListMayLieInBuffer(FarAddress ModeList, const RealModeBuffer& InformationBuffer) {
  int32_t ParagraphsAbove =
      static_cast<int32_t>(ModeList.segment) - static_cast<int32_t>(InformationBuffer.Segment());
  if (ParagraphsAbove >= 0 && ParagraphsAbove < InformationBufferParagraphs) return true;
  uint32_t ListStart = LinearAddress(ModeList);
  uint32_t BufferStart = LinearAddress(InformationBuffer.Address());
  return ListStart >= BufferStart && ListStart - BufferStart < InformationBufferBytes;
}

void ClearBuffer(RealModeBuffer& Buffer) {
  for (uint16_t Index = 0; Index < Buffer.Size(); ++Index) Buffer.SetByte(Index, 0);
}

// The first mode of the wanted size that has 256 colours, when no mode had
// the wanted ones.
void FallBackToTwoFiftySixColors(const SizeMatchList& SizeMatches, Single& FoundMode,
                                 Single& SearchColors) {
  FoundMode = MinusOne;
  if (SizeMatches.Count == 0) return;
  SearchColors = Single::FromInteger(TwoFiftySixColors);
  for (uint16_t Index = 0; Index < SizeMatches.Count; ++Index) {
    if (SizeMatches.Records[Index].ColorCount == TwoFiftySixColors) {
      FoundMode = Single::FromInteger(SizeMatches.Records[Index].ModeNumber);
      return;
    }
  }
}

}  // namespace

void FindVesaMode(Single& FoundMode, Single& Width, Single& Height, Single& SearchColors,
                  RegisterSet& InRegs, RegisterSet& OutRegs) {
  static RealModeBuffer InformationBuffer(InformationBufferBytes);
  // For 4F01h when the mode list lies in the information buffer. Reserved
  // with it, whether used or not, so that every run reserves the same
  // buffers in the same order: a run in the same process as another then
  // finds them where a fresh run puts them, not one where the other is.
  static RealModeBuffer SecondModeInfoBuffer(mode_info::Bytes);
  // Too large for the stack of a small DOS program; emptied on every call.
  static CandidateList Candidates;
  static SizeMatchList SizeMatches;
  Candidates.Count = 0;
  SizeMatches.Count = 0;

  // "VBE2" asks a VBE 2.0 BIOS for the full 512-byte block.
  ClearBuffer(InformationBuffer);
  InformationBuffer.SetCharacters(controller_block::Signature, "VBE2");
  InRegs.ax = vbe_function::ReturnControllerInformation;
  InRegs.es = InformationBuffer.Segment();
  InRegs.di = InformationBuffer.Offset();
  CallVideoBios(InRegs, OutRegs);
  if (!HoldsVesaSignature(InformationBuffer)) {
    FoundMode = MinusOne;
    return;
  }

  ModeListWalk Walk;
  // Only whether the version lies below 1.2 matters here; the answer is
  // that of the version number in single precision, without its addition.
  Walk.OlderThanVbe12 = IsOlderThanVbe12(InformationBuffer.Byte(controller_block::VersionMajor),
                                         InformationBuffer.Byte(controller_block::VersionMinor));
  Text OemString = ReadBiosText(InformationBuffer.FarPointer(controller_block::OemStringPointer));
  Walk.UnivbePresent = MarksUnivbe(UnivbeMarker(OemString));
  Walk.ModeList = InformationBuffer.FarPointer(controller_block::ModeListPointer);
  Walk.ModeInfoBuffer = &InformationBuffer;
  if (ModeListMayLieInBuffer(Walk.ModeList, InformationBuffer)) {
    Walk.ModeInfoBuffer = &SecondModeInfoBuffer;
    ClearBuffer(*Walk.ModeInfoBuffer);
  }

  if (WalkModeList(Walk, FoundMode, Width, Height, SearchColors, Candidates, SizeMatches, InRegs,
                   OutRegs)) {
    return;
  }
  // UNIVBE's attributes may be wrong: the user judges its candidates by
  // eye, and its size matches are not trusted for the fallback.
  if (Walk.UnivbePresent && Candidates.Count > 0) {
    ConfirmGraphically(Candidates, FoundMode, Width, Height, SearchColors, InRegs, OutRegs);
    return;
  }
  FallBackToTwoFiftySixColors(SizeMatches, FoundMode, SearchColors);
}
