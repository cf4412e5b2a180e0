// Whether a mode is in the controller's mode list.
#pragma once

#include <cstdint>

// Walks the mode list from segment:offset up to the mode or the closing
// FFFFh. Values outside 0..FFFEh never match. The offset wraps within the
// segment; a list without either is walked for one round of the segment's
// words (32768 entries) and counts as not holding the mode.
bool FindModeInList(int32_t ModeValue, uint16_t ModeListSegment, uint16_t ModeListOffset);
