#include "platform/host/screenshot/png_file.h"

#include <png.h>

#include <csetjmp>
#include <cstring>

namespace pcsim {
namespace {

struct WriteFault {
  std::jmp_buf jump;
  char text[200];
};

// libpng's faults come back to the setjmp in WriteRows, with the text kept.
[[noreturn]] void OnPngError(png_structp png, png_const_charp message) {
  auto* fault = static_cast<WriteFault*>(png_get_error_ptr(png));
  std::snprintf(fault->text, sizeof fault->text, "%s", message);
  std::longjmp(fault->jump, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

// No object with a destructor lives in this frame: a longjmp out of libpng
// skips nothing. `row` belongs to the caller.
bool WriteRows(png_structp png, png_infop info, WriteFault& fault, std::FILE* file, int width,
               int height, const RowPainter& paintRow, std::vector<uint8_t>& row) {
  if (setjmp(fault.jump) != 0) return false;
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    std::memset(row.data(), 0, row.size());
    paintRow(y, row);
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

std::string WritePng(std::FILE* file, int width, int height, const RowPainter& paintRow) {
  WriteFault fault = {};
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, &fault, OnPngError, OnPngWarning);
  if (png == nullptr) return "out of memory";
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return "out of memory";
  }
  std::vector<uint8_t> row(static_cast<std::size_t>(width) * 3);
  bool written = WriteRows(png, info, fault, file, width, height, paintRow, row);
  png_destroy_write_struct(&png, &info);
  if (!written) return fault.text;
  if (std::fflush(file) != 0 || std::ferror(file)) return std::strerror(errno);
  return "";
}

}  // namespace pcsim
