// What a host program answers to "--help" and "--version" given as its
// only argument, before any machine starts: the one place where the Linux
// programs read their command line otherwise than DOS passes it.
#pragma once

#include <optional>
#include <string>

namespace pcsim {

// The text to print for the arguments of `program` ("scrhunt", "probex",
// ...), or nothing when the arguments go to the program as its command
// tail.
std::optional<std::string> HelpRequested(const char* program, int argc, const char* const* argv);

// "NAME (ZARDEX video utilities) VERSION", the first line of every
// --version.
std::string VersionLine(const std::string& program);
// The lines after it: the copyright and the licence.
extern const char* const CopyrightLines;

}  // namespace pcsim
