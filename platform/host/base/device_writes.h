// Writing the whole of a text to a file descriptor (standard output, the
// terminal), and saying what went wrong when that fails.
#pragma once

#include <cstddef>
#include <string>

namespace pcsim {

// Writes every byte, carrying on after a short write. 0 once all is
// written, else the errno of the write that failed (-1 for a write that
// took nothing: retried, it could take nothing for ever).
int WriteWhole(int device, const char* bytes, std::size_t count);

// "cannot write WHAT: " and the error's text.
std::string WriteFault(const std::string& what, int error);

}  // namespace pcsim
