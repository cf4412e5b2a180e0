#include "scrhunt/walk_mode_list.h"

#include <cstdint>

#include "scrhunt/mode_info_fields.h"
#include "scrhunt/mode_size.h"
#include "scrhunt/program_state.h"  // HardwareFlag

namespace {

constexpr uint16_t ReturnVbeModeInformation = 0x4F01;
constexpr uint16_t EndOfModeList = 0xFFFF;
// Every word of a segment once: a list that has not ended by then never
// will, since the walk would only go round the same words again.
constexpr uint16_t MostModeListEntries = 0x8000;
// BitsPerPixel beyond this gives no 16- or 256-colour mode.
constexpr uint8_t MostPaletteBits = 8;
// The colour count that the size test gives modes of more than 8 bits per
// pixel: it matches neither 16 nor 256.
constexpr int16_t DirectColorCount = 512;

bool LacksWantedSupport(uint16_t Attributes) {
  if (HardwareFlag != 0) return (Attributes & SupportedInHardwareBit) == 0;
  return (Attributes & BiosOutputBit) == 0;
}

// A size the graphical confirmation can compare; one that is unknown or
// does not fit 16 bits is kept as 0, which no wanted screen has.
int16_t CandidateDimension(const ModeSize& Size, Single Dimension) {
  int16_t Rounded = 0;
  if (!Size.Known || !TryRoundToInteger16(Dimension, Rounded)) return 0;
  return Rounded;
}

void FillCandidate(ModeCandidate& Candidate, const ModeSize& Size, uint8_t BitsPerPixel) {
  uint8_t PaletteBits = BitsPerPixel > MostPaletteBits ? MostPaletteBits : BitsPerPixel;
  Candidate.ColorCount = static_cast<int16_t>(1 << PaletteBits);
  Candidate.Width = CandidateDimension(Size, Size.Width);
  Candidate.Height = CandidateDimension(Size, Size.Height);
}

}  // namespace

bool WalkModeList(const ModeListWalk& Walk, Single& FoundMode, Single& Width, Single& Height,
                  Single& SearchColors, CandidateList& Candidates, SizeMatchList& SizeMatches,
                  RegisterSet& InRegs, RegisterSet& OutRegs) {
  Single WantedWidth = Single::FromInteger(RoundToInteger16(Width));
  Single WantedHeight = Single::FromInteger(RoundToInteger16(Height));
  int16_t WantedColors = RoundToInteger16(SearchColors);
  RealModeBuffer& ModeInfo = *Walk.ModeInfoBuffer;

  uint16_t EntryOffset = Walk.ModeList.offset;
  for (uint16_t EntriesRead = 0; EntriesRead < MostModeListEntries; ++EntriesRead) {
    uint16_t Entry = PeekWord(Walk.ModeList.segment, EntryOffset);
    // The list stays within its segment.
    EntryOffset = static_cast<uint16_t>(EntryOffset + 2);
    if (Entry == EndOfModeList) return false;
    int16_t ModeNumber = SignedWord(Entry);

    InRegs.ax = ReturnVbeModeInformation;
    InRegs.cx = Entry;
    InRegs.es = ModeInfo.Segment();
    InRegs.di = ModeInfo.Offset();
    CallVideoBios(InRegs, OutRegs);
    uint16_t Attributes = ModeInfo.Word(ModeAttributesOffset);

    // UNIVBE may misreport the support bits: it keeps such modes as
    // candidates for the user to judge, though the walk never takes them.
    bool LacksSupport = LacksWantedSupport(Attributes);
    if (LacksSupport && !Walk.UnivbePresent) continue;
    if ((Attributes & ExtendedInformationBit) == 0) continue;

    bool Recorded = Candidates.Append(ModeNumber);
    ModeSize Size = SizeOfMode(ModeNumber, ModeInfo, Walk.OlderThanVbe12);
    uint8_t BitsPerPixel = ModeInfo.Byte(BitsPerPixelOffset);
    if (Recorded) FillCandidate(Candidates.Newest(), Size, BitsPerPixel);

    if (LacksSupport) continue;
    if (!Size.Known || Size.Width != WantedWidth || Size.Height != WantedHeight) continue;

    int16_t ColorCount = BitsPerPixel <= MostPaletteBits ? static_cast<int16_t>(1 << BitsPerPixel)
                                                         : DirectColorCount;
    if (ColorCount == WantedColors) {
      FoundMode = Single::FromInteger(ModeNumber);
      return true;
    }
    SizeMatches.Append(ModeNumber, ColorCount);
  }
  return false;
}
