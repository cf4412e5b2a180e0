// The video BIOS itself: the option ROM at C000:0000 as the PC left it
// after its start, so that the ROM machine can run it elsewhere.
#pragma once

// "video_rom" with the image's length, CRC-32 and bytes in hex; a
// "_video_rom" note instead when no option ROM lies there.
void WriteVideoRom();
