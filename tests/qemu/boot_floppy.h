// Writes the stand-in DOS's boot floppy: the boot sector, the stand-in DOS,
// and the payload (tests/qemu/payload_layout.h) with the programs to run
// in turn, each with its command tail and standard input, and optionally a
// resident overlay loaded first.
#pragma once

#include <string>
#include <vector>

struct FloppyRun {
  std::string program;  // the .COM to run
  std::string tail;     // the command tail as DOS gives it (" 18")
  std::string input;    // standard input, byte for byte
};

struct FloppyContents {
  std::string bootSector;  // 512 bytes
  std::string standIn;     // the stand-in DOS's flat image
  std::vector<FloppyRun> runs;
  std::string overlay;  // a resident .COM loaded first, or empty
  bool pauseAtBell = false;
};

// The whole 1.44 MB image; a program that several runs share is on it
// once. Throws std::runtime_error with a sentence when the parts do not
// fit.
std::string BootFloppyImage(const FloppyContents& contents);
