// What the person at the screen sees while the profile goes to a file:
// one line saying what VIDCAP is asking, rewritten in place, and a short
// summary at the end. Where the screen is the output itself, or no person
// is at one, the screen gets nothing of it.
#pragma once

#include "common/text.h"

// Takes the screen apart from the output, where there is one to take.
void StartProgress();
bool KeepsScreenApart();
// `Doing` in place of the line shown before ("Asking the BIOS about mode
// 105h...").
void ShowProgress(const Text& Doing);
// Blanks the line, before a line of the console's own.
void ClearProgress();
// The summary, piece by piece, in place of the progress line.
void ShowSummaryPart(const Text& Piece);
void ShowSummaryPart(const char* Piece);  // the same for a literal, in less code
void ShowSummaryNumber(uint32_t Value);
