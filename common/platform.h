// What each platform (platform/host, platform/dos) provides to the common
// layer. The programs' logic never includes this header directly: it uses
// registers.h, buffer.h and console.h.
#pragma once

#include <cstdint>

#include "registers.h"

// Runs interrupt `vector` with every register taken from `loaded` (flags
// already masked, segment fields already resolved) and stores the registers
// afterwards, flags included, into `out`.
void RaiseInterrupt(uint8_t vector, const RegisterSet& loaded, RegisterSet& out);

// The program's own data segment (what DS and ES hold while it runs).
uint16_t ProgramDataSegment();
// The segment of the program segment prefix, whose offset 80h holds the
// command tail (a length byte, then the characters, then a carriage return).
uint16_t ProgramSegmentPrefix();

// Real-mode memory of `bytes` bytes, zero-filled, at one address for the
// whole run. A request the platform cannot serve stops the program.
FarAddress ReserveRealModeMemory(uint16_t bytes);

// The console device.
void ConsoleWrite(const uint8_t* bytes, uint16_t count);  // text bytes, as they are
void ConsoleEndLine();                                    // carriage return, line feed
void ConsoleClearScreen();
// A line for the person at the screen alone (standard error, DOS handle 2),
// never into a redirected standard output. Given where the output's line
// is ended, it stands on a line of its own where the screen shows both.
void ConsoleWriteAsideLine(const uint8_t* bytes, uint16_t count);
// For a program whose output is no transcript (VIDCAP's profile): a screen
// that shows the output while it goes elsewhere (the keys come from the
// person's terminal or console, the output goes to a file) stops showing
// it, and shows only what ConsoleWriteScreen writes. Whether there is such
// a screen: none where the output is the screen itself, or no person is at one.
bool ConsoleKeepOutputOffScreen();
// Bytes for that screen alone (carriage return and line feed act); none
// without one. The output so far is written first, so the screen never
// tells of more than the output holds.
void ConsoleWriteScreen(const uint8_t* bytes, uint16_t count);
// A key if one is waiting, else -1. An extended key arrives as 0 followed,
// on the next poll, by its scan code.
int16_t ConsolePollByte();
// Reads one line of input that is not typed by a person (a file, a pipe)
// without its line end, shows it as if typed, and ends the line.
void ConsoleReadLine(uint8_t* bytes, uint16_t capacity, uint16_t& length);

// Keys typed by a person (the console device on DOS, a terminal on Linux):
// the console layer then edits each reply itself, the same everywhere.
bool ConsoleKeysAreTyped();
// The next key of a reply, waiting for it, coded as ConsolePollByte codes
// keys; a break (Ctrl-Break, DOS's Ctrl-C, SIGINT) comes as Ctrl-C (03h).
int16_t ConsoleReplyByte();
// Shows a kept character of the reply where the person sees it, or rubs
// out the last one shown for a backspace (08h).
void ConsoleEchoReply(uint8_t byte);
// The edited reply has ended: an output the person does not see gets it as
// typed, then the line ends.
void ConsoleEndReply(const uint8_t* bytes, uint16_t length);

[[noreturn]] void ExitProgram(uint8_t code);
