/*
 * Rewrites one progress line in place and later shows the summary where it stood. ShowProgress
 * records the length it drew, and ClearProgress blanks that many columns, so the first summary
 * part erases the line and later ones find nothing to erase. StartProgress must run first, since
 * it sets ScreenApart.
 */
#include "vidcap/show_progress.h"

#include "common/console.h"  // KeepOutputOffScreen, ShowOnScreen, TrimmedNumber

namespace {

bool ScreenApart = false;
// The length of the progress line on the screen, to blank it.
uint16_t ShownLength = 0;

}  // namespace

void StartProgress() {
  ScreenApart = KeepOutputOffScreen();
  ShownLength = 0;
}

bool KeepsScreenApart() {
  return ScreenApart;
}

void ClearProgress() {
  if (ShownLength == 0) return;
  Text Blank("\r");
  for (uint16_t i = 0; i < ShownLength; ++i) Blank.Append(' ');
  Blank.Append('\r');
  ShowOnScreen(Blank);
  ShownLength = 0;
}

void ShowProgress(const Text& Doing) {
  if (!ScreenApart) return;
  // A shorter text would otherwise leave the tail of a longer one behind it.
  ClearProgress();
  ShowOnScreen(Doing);
  ShownLength = Doing.Length();
}

void ShowSummaryPart(const Text& Piece) {
  ClearProgress();
  ShowOnScreen(Piece);
}

void ShowSummaryPart(const char* Piece) {
  ShowSummaryPart(Text(Piece));
}

void ShowSummaryNumber(uint32_t Value) {
  ShowSummaryPart(TrimmedNumber(static_cast<int32_t>(Value)));
}
