// The BIOS functions the programs call, by number, for the programs and for
// the simulated BIOS and the DOS fixture that answer them. A function
// number goes in AX (or AH alone where the name says so).
#pragma once

#include <cstdint>

// INT 10h: the plain VGA's pixel write, and the mode a PC starts in (80 x 25
// colour text), to which the programs come back.
namespace video_function {
constexpr uint8_t WriteGraphicsPixel = 0x0C;  // AH; AL = colour, CX = column, DX = row
constexpr uint16_t StandardTextMode = 0x0003;
}  // namespace video_function

// INT 10h: the VESA BIOS Extension.
namespace vbe_function {
constexpr uint8_t Group = 0x4F;  // AH of every VBE function
constexpr uint16_t ReturnControllerInformation = 0x4F00;
constexpr uint16_t ReturnModeInformation = 0x4F01;
constexpr uint16_t SetMode = 0x4F02;
constexpr uint16_t ReturnCurrentMode = 0x4F03;  // BX = the mode in force
// The display's identification (VBE/DDC): BL = ReadEdid reads the EDID
// block DX into ES:DI.
constexpr uint16_t DisplayDataChannel = 0x4F15;
constexpr uint16_t ReadEdid = 0x0001;
// AX after a function that is supported and succeeded.
constexpr uint16_t Answered = 0x004F;
// BX of 4F02h: bits 14 (linear frame buffer) and 15 (keep the memory) are
// no part of the mode number.
constexpr uint16_t ModeNumberBits = 0x3FFF;
}  // namespace vbe_function

// INT 10h: the Video7 BIOS extension.
namespace video7_function {
constexpr uint8_t Group = 0x6F;  // AH of every Video7 function
constexpr uint16_t InstallationCheck = 0x6F00;
constexpr uint16_t GetVideoMode = 0x6F04;
constexpr uint16_t SetVideoMode = 0x6F05;
constexpr uint16_t GetMemoryConfiguration = 0x6F07;
// BH = 'V' and BL = '7': the installation check's answer from a Video7 BIOS.
constexpr uint16_t Signature = 0x5637;
// Bit 7 of the memory configuration (AH of 6F07h) marks VRAM; bits 0-6
// count 256K blocks.
constexpr uint8_t VramBit = 0x80;
}  // namespace video7_function

// INT 16h: the keyboard BIOS.
namespace keyboard_function {
// AH; CX = scan code * 256 + character code; AL comes back 0 when the
// keystroke was stored, non-zero when the buffer had no room.
constexpr uint8_t StoreKeystroke = 0x05;
}  // namespace keyboard_function
