// Lines of the simulated PC's own on standard error (its messages, the
// trace), each on a line of its own where the program's output goes to the
// same place and the program's line is open.
#pragma once

#include <string>

namespace pcsim {

// `line` and a line end, after the program's output so far.
void WriteStandardErrorLine(const std::string& line);
// "pcsim: " and `message`.
void ReportOnStandardError(const std::string& message);

}  // namespace pcsim
