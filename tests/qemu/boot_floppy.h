// Writes the stand-in DOS's boot floppy: the boot sector, the stand-in DOS,
// and the payload (tests/qemu/payload_layout.h) with the program, its
// command tail, its standard input and, optionally, a resident overlay.
#pragma once

#include <string>

struct FloppyContents {
  std::string bootSector;  // 512 bytes
  std::string standIn;     // the stand-in DOS's flat image
  std::string program;     // the .COM to run
  std::string tail;        // the command tail as DOS gives it (" 18")
  std::string input;       // standard input, byte for byte
  std::string overlay;     // a resident .COM loaded first, or empty
  bool pauseAtBell = false;
};

// The whole 1.44 MB image. Throws std::runtime_error with a sentence when
// the parts do not fit.
std::string BootFloppyImage(const FloppyContents& contents);
