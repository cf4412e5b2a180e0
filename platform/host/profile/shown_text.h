// Outside texts as the simulated PC's messages show them: a profile's keys
// and values in its faults, a ROM's debug output in the trace. They must
// never reach the user's terminal as control sequences, nor swamp a
// one-line message; every such text is escaped here.
#pragma once

#include <string>

namespace pcsim {

// Printable ASCII as it stands; every other character as \uXXXX (its code
// point, from UTF-8), and a byte that is not part of valid UTF-8 as \xNN.
std::string EscapedText(const std::string& text);

// The escaped form of at most the first 60 characters, with "..." after it
// when the text is longer.
std::string ShownText(const std::string& text);

// A file's path (or a built-in machine's name) escaped the same way, and
// cut after 200 characters with "...".
std::string ShownPath(const std::string& path);

}  // namespace pcsim
