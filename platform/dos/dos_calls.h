// The DOS services the platform itself uses for its console and its exit.
#pragma once

#include <cstdint>

constexpr uint16_t StandardInput = 0;
constexpr uint16_t StandardOutput = 1;
constexpr uint16_t StandardError = 2;

// INT 21h AH=40h: writes the bytes to the handle, and never returns after
// an error (carry set) or fewer bytes written than asked (a full disk): it
// stops the program with its own line and exit code 5 (StopOnFailedWrite),
// so a caller has no result to check.
void WriteToHandleOrStop(uint16_t handle, const uint8_t* bytes, uint16_t count);
// The same, telling instead whether every byte was written.
bool WroteToHandle(uint16_t handle, const uint8_t* bytes, uint16_t count);
// INT 21h AH=3Fh, one byte: the byte, or -1 at the end of the file.
int16_t ReadByteFromHandle(uint16_t handle);
// INT 21h AX=4400h: the device information word, or 0 when DOS refuses
// (then the handle counts as a file).
uint16_t HandleDeviceInformation(uint16_t handle);
// INT 21h AH=4Ch, the break vectors restored first.
[[noreturn]] void ExitThroughDos(uint8_t code);
