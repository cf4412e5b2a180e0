// A machine profile already read, as bytes: the form the built-in profiles
// are embedded in, so a start reads one without parsing any JSON. The build
// reads each profile with every check and writes its image; a start reads
// the image back with a small reader that checks every length against the
// data it has.
//
// The layout, numbers little-endian, each flag a byte 0 or 1:
//   "ZTPI", format 1, keyboard slots;
//   flag: a VBE section, then signature (4), version major, minor,
//     capabilities (4), total memory (2), OEM software major, minor,
//     placement (0 ROM, 1 buffer), ROM address (segment 2, offset 2),
//     flag + mode list buffer offset (2), flag + controller block bytes (2),
//     five items (given flag, length 4, the bytes, flag + home 2 + 2), the
//     mode count (4) and the modes in rising order (number 2, block 256);
//   flag: a Video7 section, then memory config, current mode, the mode count
//     (2) and the modes in rising order (number 1, width 2, height 2);
//   nothing after that.
// One profile has one image only, so reading an image and writing it again
// gives the same bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/host/profile/machine_profile.h"

namespace pcsim {

// A profile that holds a video ROM has no image.
std::vector<uint8_t> WriteProfileImage(const MachineProfile& profile);

// A fault (a truncated image, a flag that is neither 0 nor 1, modes out of
// order, a profile that breaks a rule every profile keeps, bytes left over)
// throws ProfileFault with one line naming it; no byte outside `data` is
// read.
MachineProfile ReadProfileImage(const uint8_t* data, std::size_t size);

}  // namespace pcsim
