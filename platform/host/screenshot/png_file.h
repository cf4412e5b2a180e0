// A picture as a PNG file, 8 bits a channel, no alpha.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace pcsim {

// Fills `rgb` (3 * width bytes, all 0 on entry) with row `y`.
using RowPainter = std::function<void(int y, std::vector<uint8_t>& rgb)>;

// Writes width x height pixels, row by row, into the open `file` (which
// stays open). Returns "" or what went wrong.
std::string WritePng(std::FILE* file, int width, int height, const RowPainter& paintRow);

}  // namespace pcsim
