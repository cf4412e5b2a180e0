// What the floppy image carries for the stand-in DOS besides itself: the
// payload, loaded at 2000:0000h. The image writer (make_boot_floppy.cpp)
// and the stand-in DOS (standin_dos.cpp) both read this header. Words are
// little-endian offsets and sizes within the payload's 64K.
#pragma once

#include <cstdint>

namespace payload {

constexpr uint16_t Segment = 0x2000;
constexpr uint8_t Magic[4] = {'Z', 'Q', 'D', 'S'};

constexpr uint16_t MagicAt = 0;
constexpr uint16_t FlagsAt = 4;
constexpr uint16_t ProgramAt = 6;  // offset word, then size word
constexpr uint16_t InputAt = 10;
constexpr uint16_t OverlayAt = 14;
constexpr uint16_t TailAt = 18;  // length byte, the characters, a carriage return
constexpr uint16_t TailBytes = 128;
constexpr uint16_t HeaderBytes = TailAt + TailBytes;

// Flags: wait at each bell for the harness (serial port 4) to go on.
constexpr uint16_t PauseAtBell = 0x0001;

// The boot sector's two sector counts, at the end of sector 0.
constexpr uint16_t KernelSectorsAt = 0x1FA;
constexpr uint16_t TotalSectorsAt = 0x1FC;
// The boot sector reads the stand-in DOS into 1000:0000h, at most 32K.
constexpr uint16_t KernelBytesMost = 0x8000;

}  // namespace payload
