/*
 * Loads libpng at run time and hands out the functions needed to write a picture as one table, or
 * a fault if the library or one of its symbols is not found.
 */
#include "platform/host/screenshot/png_library.h"

#include "platform/host/base/shared_library.h"

namespace pcsim {
namespace {

constexpr SharedLibraryName PngName = {"libpng16.so.16", "libpng", "libpng16-16"};

// Keeps the fault beside the functions, since loading happens once but each caller needs the
// reason.
struct LoadedPng {
  PngLibrary functions;
  std::string fault;
  bool loaded = false;
};

LoadedPng LoadPng() {
  LoadedPng png;
  void* library = OpenSharedLibrary(PngName, png.fault);
  if (library == nullptr) return png;
  PngLibrary& f = png.functions;
  auto resolve = [&](const char* symbol, auto& function) {
    return ResolveSharedSymbol(library, PngName, symbol, function, png.fault);
  };
  // Stays false unless every lookup succeeds, so a partly filled table is not handed out.
  png.loaded = resolve("png_create_write_struct", f.CreateWriteStruct) &&
               resolve("png_create_info_struct", f.CreateInfoStruct) &&
               resolve("png_destroy_write_struct", f.DestroyWriteStruct) &&
               resolve("png_get_error_ptr", f.GetErrorPtr) && resolve("png_init_io", f.InitIo) &&
               resolve("png_set_IHDR", f.SetIhdr) && resolve("png_write_info", f.WriteInfo) &&
               resolve("png_write_row", f.WriteRow) && resolve("png_write_end", f.WriteEnd);
  return png;
}

}  // namespace

const PngLibrary* LoadPngLibrary(std::string& fault) {
  // Later calls reuse this result, failure included; the returned pointer leads into it and so
  // stays valid between screenshots.
  static const LoadedPng Png = LoadPng();
  if (!Png.loaded) {
    fault = Png.fault;
    return nullptr;
  }
  return &Png.functions;
}

}  // namespace pcsim
