// How reading a profile (its JSON text or its image) fails.
#pragma once

#include <stdexcept>
#include <string>

namespace pcsim {

// A fault in a profile; the message is "PATH: FAULT" (or FAULT alone at the
// top level).
class ProfileFault : public std::runtime_error {
 public:
  ProfileFault(const std::string& path, const std::string& fault);
};

}  // namespace pcsim
