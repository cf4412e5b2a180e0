// A file the user names (a machine profile, a video ROM image), read whole
// as the simulated PC starts. Only a regular file is read: opening a named
// pipe waits for a writer for ever, and a device may never end.
#pragma once

#include <cstddef>
#include <string>

namespace pcsim {

// The first `most` + 1 bytes of the file at `path` (one more than may be
// used tells a file too large without reading all of it) into `bytes`;
// false with `fault` set ("cannot be read (...)", "is not a regular file")
// when it cannot be read. Never blocks.
bool ReadRegularFile(const std::string& path, std::size_t most, std::string& bytes,
                     std::string& fault);

}  // namespace pcsim
