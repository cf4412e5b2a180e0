#pragma once

#include <cstdint>

#include "common/text.h"

// The block-count line and the memory-type line, each followed by an empty
// line. The report prints them under the detection line and again under a
// supported mode's resolution.
void PrintMemoryLines(int16_t BlockCount, const Text& MemoryTypeName);
