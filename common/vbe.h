// Rules about the VESA BIOS Extension that more than one program follows.
#pragma once

#include <cstdint>

#include "registers.h"
#include "single.h"
#include "text.h"

// The major version byte plus the minor byte divided by 10 as often as it
// takes to bring it below 1 (at least once), all in single precision: minor
// 2 gives .2, minor 12 gives .12.
Single VbeVersionNumber(uint8_t major, uint8_t minor);
// 1.2 as a single (3F99999Ah): BIOSes below it report text modes in pixels.
constexpr Single VbeVersionOnePointTwo = Single::FromBits(0x3F99999Au);
constexpr Single VbeVersionTwo = Single::FromBits(0x40000000u);
// The same answer as VbeVersionNumber(major, minor) < VbeVersionOnePointTwo
// for every pair of bytes, without the single arithmetic (for a program
// that needs only the answer): below 1.2 lie the versions 0.x, and the
// versions 1.x whose minor byte is 0 or begins with the digit 1 (1, 10-19,
// 100-199).
bool IsOlderThanVbe12(uint8_t major, uint8_t minor);

// A zero-terminated text the BIOS points to, read byte by byte. It ends at
// its zero byte, at the text capacity, or at the end of the pointer's
// segment, whichever comes first.
Text ReadBiosText(FarAddress at);

// The OEM string without its leading blanks, cut to 14 characters and
// upper-cased; it reads "UNIVERSAL VESA" when UNIVBE provides the services.
Text UnivbeMarker(const Text& oemString);
bool MarksUnivbe(const Text& marker);
