// Small helpers for the simulated PC's tests: raising a call, reading and
// writing memory by far address, and tracing a ROM machine's call.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/platform.h"
#include "platform/host/base/trace_switch.h"
#include "tests/support/handmade_rom.h"
#include "tests/support/test_machine.h"

namespace pcsim {

// C000:8000 gives C8000h. The sum is not cut to 20 bits: FFFF:FFFF gives 10FFEFh.
inline uint32_t Linear(uint16_t segment, uint16_t offset) {
  return static_cast<uint32_t>(segment) * 16 + offset;
}

// The answer comes back in a set of its own and the input stays as it was, so a test can compare
// the two with SameRegisters.
inline RegisterSet Raise(uint8_t vector, const RegisterSet& in) {
  RegisterSet out;
  RaiseInterrupt(vector, in, out);
  return out;
}

inline std::vector<uint8_t> Bytes(uint32_t linear, std::size_t count) {
  std::vector<uint8_t> bytes;
  for (std::size_t i = 0; i < count; ++i) bytes.push_back(MemoryByte(linear + i));
  return bytes;
}

inline void SetBytes(uint32_t linear, const std::vector<uint8_t>& bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) SetMemoryByte(linear + i, bytes[i]);
}

inline void Fill(uint32_t linear, std::size_t count, uint8_t value) {
  for (std::size_t i = 0; i < count; ++i) SetMemoryByte(linear + i, value);
}

inline std::vector<uint8_t> TextBytes(const std::string& text) {
  return std::vector<uint8_t>(text.begin(), text.end());
}

// The low byte comes first: 34h followed by 12h reads as 1234h.
inline uint16_t WordAt(uint32_t linear) {
  return static_cast<uint16_t>(MemoryByte(linear) | MemoryByte(linear + 1) << 8);
}

// Flags and the segment registers count too, so a call that changes nothing but a flag is seen as
// a difference.
inline bool SameRegisters(const RegisterSet& a, const RegisterSet& b) {
  return a.ax == b.ax && a.bx == b.bx && a.cx == b.cx && a.dx == b.dx && a.bp == b.bp &&
         a.si == b.si && a.di == b.di && a.flags == b.flags && a.ds == b.ds && a.es == b.es;
}

// What one traced INT 10h call with AX = `ax` writes on standard error, on
// a ROM machine started on `image`.
inline std::string TracedVideoCall(const std::vector<uint8_t>& image, uint16_t ax) {
  handmade_rom::TemporaryFile rom(image);
  StartRomMachine(rom.Path());
  UseStringConsole("");
  RegisterSet in;
  in.ax = ax;
  SetTracing(true);
  testing::internal::CaptureStderr();
  Raise(0x10, in);
  std::string trace = testing::internal::GetCapturedStderr();
  SetTracing(false);
  return trace;
}

}  // namespace pcsim
