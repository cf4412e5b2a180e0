// The escape sequences that terminals send for cursor, editing and function
// keys, and the PC scan codes those keys have.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace pcsim {

// Whether `sequence` (what followed ESC: "[A", "OP", "[15~", "[[A") is
// complete; a sequence that can never complete counts as complete.
bool IsCompleteEscapeSequence(const std::string& sequence);
// The scan code of the key, modifiers ignored ("[1;5C" is the right arrow);
// none for a sequence of another key.
std::optional<uint8_t> ScanCodeOfEscapeSequence(const std::string& sequence);
// The scan code DOS gives for Alt with `key` (what a terminal sends after
// ESC for it: "y" or "Y" gives Alt-Y, 15h); none for a key without one.
std::optional<uint8_t> ScanCodeOfAltKey(uint8_t key);

}  // namespace pcsim
