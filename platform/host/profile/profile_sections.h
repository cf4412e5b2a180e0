// The sections of a machine profile, each read by its own file.
#pragma once

#include <string>
#include <vector>

#include "platform/host/profile/machine_profile.h"
#include "platform/host/profile/profile_fields.h"

namespace pcsim {

VbeProfile ReadVbeProfile(const Json& vbe, const std::string& path);
Video7Profile ReadVideo7Profile(const Json& video7, const std::string& path);
// The image, checked against its length and CRC-32.
CapturedRom ReadVideoRomProfile(const Json& rom, const std::string& path);

}  // namespace pcsim
