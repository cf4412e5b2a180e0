#include "platform/host/screenshot/png_file.h"

#include <cerrno>
#include <csetjmp>
#include <cstring>

#include "platform/host/screenshot/png_library.h"

namespace pcsim {
namespace {

struct WriteFault {
  const PngLibrary* library;
  std::jmp_buf jump;
  char text[200];
};

// The fault is libpng's error pointer; libpng itself is reached through the
// library loaded for this write.
const PngLibrary* WritingWith = nullptr;

// libpng's faults come back to the setjmp in WriteRows, with the text kept.
[[noreturn]] void OnPngError(png_structp png, png_const_charp message) {
  auto* fault = static_cast<WriteFault*>(WritingWith->GetErrorPtr(png));
  std::snprintf(fault->text, sizeof fault->text, "%s", message);
  std::longjmp(fault->jump, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

// No object with a destructor lives in this frame: a longjmp out of libpng
// skips nothing. `row` belongs to the caller.
bool WriteRows(png_structp png, png_infop info, WriteFault& fault, std::FILE* file, int width,
               int height, const RowPainter& paintRow, std::vector<uint8_t>& row) {
  const PngLibrary& lib = *fault.library;
  if (setjmp(fault.jump) != 0) return false;
  lib.InitIo(png, file);
  lib.SetIhdr(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
              PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
              PNG_FILTER_TYPE_DEFAULT);
  lib.WriteInfo(png, info);
  for (int y = 0; y < height; ++y) {
    std::memset(row.data(), 0, row.size());
    paintRow(y, row);
    lib.WriteRow(png, row.data());
  }
  lib.WriteEnd(png, nullptr);
  return true;
}

}  // namespace

std::string WritePng(std::FILE* file, int width, int height, const RowPainter& paintRow) {
  std::string loadFault;
  const PngLibrary* lib = LoadPngLibrary(loadFault);
  if (lib == nullptr) return loadFault;
  WritingWith = lib;
  WriteFault fault = {};
  fault.library = lib;
  png_structp png = lib->CreateWriteStruct(PNG_LIBPNG_VER_STRING, &fault, OnPngError, OnPngWarning);
  if (png == nullptr) return "out of memory";
  png_infop info = lib->CreateInfoStruct(png);
  if (info == nullptr) {
    lib->DestroyWriteStruct(&png, nullptr);
    return "out of memory";
  }
  std::vector<uint8_t> row(static_cast<std::size_t>(width) * 3);
  bool written = WriteRows(png, info, fault, file, width, height, paintRow, row);
  lib->DestroyWriteStruct(&png, &info);
  if (!written) return fault.text;
  if (std::fflush(file) != 0 || std::ferror(file)) return std::strerror(errno);
  return "";
}

}  // namespace pcsim
