// Rules about the VESA BIOS Extension that more than one program follows.
#pragma once

#include <cstdint>

#include "buffer.h"
#include "registers.h"
#include "single.h"
#include "text.h"
#include "vbe_blocks.h"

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

// The block in the buffer begins with "VESA", byte for byte and case
// included: a VBE BIOS answered 4F00h. A BIOS without VBE leaves the
// request's "VBE2" there.
bool HoldsVesaSignature(const RealModeBuffer& buffer);

// The standard modes 00h-06h, 0Dh, 0Eh and 13h, which BIOSes below VBE 1.2
// report at twice their height: they count these double-scanned modes'
// rows in scan lines.
bool IsDoubleScannedStandardMode(int32_t modeNumber);

// Reads a VBE mode list entry by entry, as every program walks one: up to
// the closing FFFFh, the offset wrapping within the list's segment, and for
// MostModeListEntries words at most (or fewer, for a list that must stay
// inside a buffer).
class ModeListReader {
 public:
  explicit ModeListReader(FarAddress list, uint16_t mostEntries = MostModeListEntries)
      : next_(list), wordsLeft_(mostEntries) {}

  // The next mode number; false at FFFFh and once the words are used up.
  bool Next(uint16_t& mode);
  // FFFFh was read.
  bool Ended() const { return ended_; }

 private:
  FarAddress next_;
  uint16_t wordsLeft_;
  bool ended_ = false;
};
