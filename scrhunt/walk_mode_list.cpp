#include "scrhunt/walk_mode_list.h"

#include <cstdint>

#include "common/bios_functions.h"  // vbe_function
#include "common/vbe.h"             // ModeListReader
#include "common/vbe_blocks.h"
#include "scrhunt/mode_size.h"
#include "scrhunt/program_state.h"  // HardwareFlag

namespace {

// BitsPerPixel beyond this gives no 16- or 256-colour mode.
constexpr uint8_t MostPaletteBits = 8;
// The colour count that the size test gives modes of more than 8 bits per
// pixel: it matches neither 16 nor 256.
constexpr int16_t DirectColorCount = 512;

bool LacksWantedSupport(uint16_t Attributes) {
  if (HardwareFlag != 0) return (Attributes & mode_attribute::SupportedInHardware) == 0;
  return (Attributes & mode_attribute::BiosOutput) == 0;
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

  ModeListReader List(Walk.ModeList);
  uint16_t Entry;
  while (List.Next(Entry)) {
    int16_t ModeNumber = SignedWord(Entry);

    InRegs.ax = vbe_function::ReturnModeInformation;
    InRegs.cx = Entry;
    InRegs.es = ModeInfo.Segment();
    InRegs.di = ModeInfo.Offset();
    CallVideoBios(InRegs, OutRegs);
    uint16_t Attributes = ModeInfo.Word(mode_info::Attributes);

    // UNIVBE may misreport the support bits: it keeps such modes as
    // candidates for the user to judge, though the walk never takes them.
    bool LacksSupport = LacksWantedSupport(Attributes);
    if (LacksSupport && !Walk.UnivbePresent) continue;
    if ((Attributes & mode_attribute::ExtendedInformation) == 0) continue;

    bool Recorded = Candidates.Append(ModeNumber);
    ModeSize Size = SizeOfMode(ModeNumber, ModeInfo, Walk.OlderThanVbe12);
    uint8_t BitsPerPixel = ModeInfo.Byte(mode_info::BitsPerPixel);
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
