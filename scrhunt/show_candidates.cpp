/*
 * Runs the judging by eye: candidates that match the target exactly are put on the screen one at a
 * time, and a single key settles each. The result travels in the return value together with
 * FoundMode and the sign of SearchColors.
 */
#include "scrhunt/show_candidates.h"

#include <cstdint>

#include "common/bios_functions.h"  // video_function::StandardTextMode
#include "common/console.h"         // Beep, WaitForKey
#include "scrhunt/draw_frame.h"
#include "scrhunt/program_state.h"  // MinusOne
#include "scrhunt/set_vbe_mode.h"

namespace {

constexpr uint8_t EscapeCode = 27;
constexpr uint8_t ControlCCode = 3;

}  // namespace

bool IsQuitKey(const Text& Key) {
  return Key[0] == EscapeCode || Key[0] == ControlCCode;
}

PassOutcome ShowCandidates(const CandidateList& Candidates, Single& FoundMode, Single& Width,
                           Single& Height, Single& SearchColors, RegisterSet& InRegs,
                           RegisterSet& OutRegs) {
  // Rounded once, so that the loop compares plain integers with the recorded candidates.
  int16_t WantedWidth = RoundToInteger16(Width);
  int16_t WantedHeight = RoundToInteger16(Height);
  int16_t WantedColors = RoundToInteger16(SearchColors);
  for (uint16_t Index = 0; Index < Candidates.Count; ++Index) {
    const ModeCandidate& Candidate = Candidates.Records[Index];
    if (Candidate.Width != WantedWidth || Candidate.Height != WantedHeight ||
        Candidate.ColorCount != WantedColors) {
      continue;
    }
    // The mode number goes to the BIOS exactly as listed. Nothing is
    // printed while the mode is on the screen.
    SetVbeMode(static_cast<uint16_t>(Candidate.ModeNumber), InRegs, OutRegs);
    DrawFrame(Candidate.Width, Candidate.Height, InRegs, OutRegs);
    Beep();
    Text Verdict = UpperCased(WaitForKey());
    if (Verdict == "Y") {
      // Text mode comes back before returning, so the caller can print its report.
      SetVbeMode(video_function::StandardTextMode, InRegs, OutRegs);
      FoundMode = Single::FromInteger(Candidate.ModeNumber);
      // The sign is the only mark of a confirmation: 256 becomes -256, and SearchAndReport takes
      // the magnitude to compare colours.
      SearchColors = SearchColors.Negated();
      return PassOutcome::Accepted;
    }
    if (IsQuitKey(Verdict)) {
      SetVbeMode(video_function::StandardTextMode, InRegs, OutRegs);
      FoundMode = MinusOne;
      return PassOutcome::Quit;
    }
  }
  // FoundMode and SearchColors are unchanged here, and no text mode has been set.
  return PassOutcome::NoneAccepted;
}
