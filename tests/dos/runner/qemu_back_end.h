// The QEMU back end of the DOS runner: the DOS programs on one of QEMU's
// PCs under the stand-in DOS (tests/qemu/), each run held to the Linux
// program on that machine's built-in profile:
//
//   dos_runner qemu MODE MACHINE [ROM] -- QEMU_ARGUMENTS...
//
// MODE is "boot" (VIDCAP, then the cases "check" takes, in as few boots as
// RunsPerBoot allows, each run kept in BUILD/tests/qemu/boots/MACHINE/),
// "capture" (VIDCAP's capture in that boot, written to
// BUILD/tests/qemu/captures/MACHINE.json and compared with
// machines/MACHINE.json), "check" (the chosen cases of that boot), "all"
// (every case, booting for itself) or "frames" (SCRHUNT's confirmation
// with the resident overlay, a picture of the screen at each bell).
// ZT_QEMU_ALL=1 makes "boot", "check" and "frames" take every case (make
// check-hardware); tests/qemu/case_selection.h says which. A case's
// standard output, exit code and the keystrokes left in the BIOS keyboard
// buffer must be exactly the Linux program's on the built-in MACHINE, and
// the video mode at the end the one the run began in. Given the machine's
// ROM, "check" holds the ROM machine running it (rom:ROM) to the same, and
// "frames" its screenshots with the overlay to the pictures. One line per
// case; exit code 0 when all pass.
#pragma once

#include <string>
#include <vector>

namespace dos_runner {

// `args` as above, after the word "qemu".
int RunQemu(const std::vector<std::string>& args);

}  // namespace dos_runner
