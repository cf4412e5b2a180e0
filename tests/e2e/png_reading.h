// A PNG file read back as 8-bit RGB, for the tests of the screenshots.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct RgbPicture {
  bool read = false;
  std::string fault;
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;  // 3 bytes a pixel, row by row

  uint32_t At(int x, int y) const {
    std::size_t at = 3 * (static_cast<std::size_t>(y) * width + x);
    return uint32_t{rgb[at]} << 16 | uint32_t{rgb[at + 1]} << 8 | rgb[at + 2];
  }
};

RgbPicture ReadPng(const std::string& path);
