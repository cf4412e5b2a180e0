// The parts of the captured profile besides "vbe": the Video7 adapter and
// the keyboard buffer.
#pragma once

// "video7": null, or the installation check's adapter with its memory
// configuration and the mode in force (the one mode known without a switch).
void WriteVideo7Section();
// "keyboard_slots" from the ring the BIOS data area bounds; left out when
// those bounds make no keyboard buffer.
void WriteKeyboardSlots();
