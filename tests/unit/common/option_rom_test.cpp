/*
 * Runs strings through the option ROM code's CRC-32, from its start value through one step for
 * each byte to the closing step, and compares the results with known check values.
 */
#include "common/option_rom.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

uint32_t CrcOf(const std::string& bytes) {
  uint32_t crc = option_rom::CrcStart;
  for (char byte : bytes) crc = option_rom::AddToCrc(crc, static_cast<uint8_t>(byte));
  return option_rom::CrcEnd(crc);
}

// The check values every CRC-32 of IEEE 802.3 gives.
TEST(OptionRom, CrcIsTheIeeeOne) {
  EXPECT_EQ(CrcOf(""), 0x00000000u);
  EXPECT_EQ(CrcOf("123456789"), 0xCBF43926u);
  EXPECT_EQ(CrcOf("The quick brown fox jumps over the lazy dog"), 0x414FA339u);
  EXPECT_EQ(CrcOf(std::string(1, '\0')), 0xD202EF8Du);
}

}  // namespace
