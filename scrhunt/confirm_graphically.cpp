#include "scrhunt/confirm_graphically.h"

#include "common/bios_functions.h"  // video_function::StandardTextMode
#include "common/console.h"         // WaitForKey
#include "scrhunt/print_confirmation_text.h"
#include "scrhunt/program_state.h"  // HardwareFlag, MinusOne
#include "scrhunt/set_vbe_mode.h"
#include "scrhunt/show_candidates.h"

namespace {
constexpr Single TwoFiftySix = Single::FromBits(0x43800000u);
}  // namespace

void ConfirmGraphically(const CandidateList& Candidates, Single& FoundMode, Single& Width,
                        Single& Height, Single& SearchColors, RegisterSet& InRegs,
                        RegisterSet& OutRegs) {
  FoundMode = MinusOne;
  // A frame on the screen shows BIOS support, never hardware support.
  if (HardwareFlag != 0) return;

  PrintConfirmationText();
  if (IsQuitKey(WaitForKey())) return;

  PassOutcome Outcome =
      ShowCandidates(Candidates, FoundMode, Width, Height, SearchColors, InRegs, OutRegs);
  if (Outcome != PassOutcome::NoneAccepted) return;
  // Back to text even when no candidate was shown.
  SetVbeMode(video_function::StandardTextMode, InRegs, OutRegs);
  if (SearchColors == TwoFiftySix) return;

  // A 16-colour screen may still be served by a 256-colour mode.
  SearchColors = TwoFiftySix;
  Outcome = ShowCandidates(Candidates, FoundMode, Width, Height, SearchColors, InRegs, OutRegs);
  if (Outcome != PassOutcome::NoneAccepted) return;
  SetVbeMode(video_function::StandardTextMode, InRegs, OutRegs);
}
