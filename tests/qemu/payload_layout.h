// What the floppy image carries for the stand-in DOS besides itself: the
// payload, loaded at 2000:0000h: the optional overlay and the programs to
// run in turn, each with its command tail and standard input. The image
// writer (boot_floppy.cpp) and the stand-in DOS (standin_dos.cpp) both read
// this header. Words are little-endian offsets and sizes within the
// payload's 64K.
#pragma once

#include <cstdint>

namespace payload {

constexpr uint16_t Segment = 0x2000;
constexpr uint8_t Magic[4] = {'Z', 'Q', 'D', 'S'};

constexpr uint16_t MagicAt = 0;
constexpr uint16_t FlagsAt = 4;
constexpr uint16_t OverlayAt = 6;  // offset word, then size word
constexpr uint16_t RunCountAt = 10;
constexpr uint16_t RunTableAt = 12;
constexpr uint16_t HeaderBytes = RunTableAt;

// The runs, one after another in one boot: each a record in the table.
constexpr uint16_t RunProgramAt = 0;  // offset word, then size word
constexpr uint16_t RunInputAt = 4;
constexpr uint16_t RunTailAt = 8;  // length byte, the characters, a carriage return
constexpr uint16_t TailBytes = 128;
constexpr uint16_t RunBytes = RunTailAt + TailBytes;

// Flags: wait at each bell for the harness (serial port 4) to go on.
constexpr uint16_t PauseAtBell = 0x0001;

// The boot sector's two sector counts, at the end of sector 0.
constexpr uint16_t KernelSectorsAt = 0x1FA;
constexpr uint16_t TotalSectorsAt = 0x1FC;
// The boot sector reads the stand-in DOS into 1000:0000h, at most 32K.
constexpr uint16_t KernelBytesMost = 0x8000;

}  // namespace payload
