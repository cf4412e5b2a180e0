// libpng, loaded only when a screenshot is written, so the programs start
// without it (and without the maths library it needs).
#pragma once

#include <png.h>

#include <string>

namespace pcsim {

// Each member holds a library function and is named as a function.
// NOLINTBEGIN(readability-identifier-naming)
struct PngLibrary {
  decltype(&png_create_write_struct) CreateWriteStruct = nullptr;
  decltype(&png_create_info_struct) CreateInfoStruct = nullptr;
  decltype(&png_destroy_write_struct) DestroyWriteStruct = nullptr;
  decltype(&png_get_error_ptr) GetErrorPtr = nullptr;
  decltype(&png_init_io) InitIo = nullptr;
  decltype(&png_set_IHDR) SetIhdr = nullptr;
  decltype(&png_write_info) WriteInfo = nullptr;
  decltype(&png_write_row) WriteRow = nullptr;
  decltype(&png_write_end) WriteEnd = nullptr;
};
// NOLINTEND(readability-identifier-naming)

// The library's functions, or null with `fault` naming what went wrong
// (base/shared_library.h); the first call loads it, and it stays loaded.
const PngLibrary* LoadPngLibrary(std::string& fault);

}  // namespace pcsim
