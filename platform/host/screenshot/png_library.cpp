#include "platform/host/screenshot/png_library.h"

#include <dlfcn.h>

namespace pcsim {
namespace {

constexpr const char* LibraryName = "libpng16.so.16";

template <typename Function>
bool Resolve(void* library, const char* name, Function& function, std::string& fault) {
  void* symbol = dlsym(library, name);
  if (symbol == nullptr) {
    fault = std::string(LibraryName) + " has no " + name;
    return false;
  }
  function = reinterpret_cast<Function>(symbol);
  return true;
}

struct LoadedPng {
  PngLibrary functions;
  std::string fault;
  bool loaded = false;
};

LoadedPng Load() {
  LoadedPng png;
  void* library = dlopen(LibraryName, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    const char* fault = dlerror();
    png.fault = std::string("libpng cannot be loaded (") +
                (fault == nullptr ? LibraryName : fault) +
                "); install the Debian package libpng16-16";
    return png;
  }
  PngLibrary& f = png.functions;
  png.loaded = Resolve(library, "png_create_write_struct", f.CreateWriteStruct, png.fault) &&
               Resolve(library, "png_create_info_struct", f.CreateInfoStruct, png.fault) &&
               Resolve(library, "png_destroy_write_struct", f.DestroyWriteStruct, png.fault) &&
               Resolve(library, "png_get_error_ptr", f.GetErrorPtr, png.fault) &&
               Resolve(library, "png_init_io", f.InitIo, png.fault) &&
               Resolve(library, "png_set_IHDR", f.SetIhdr, png.fault) &&
               Resolve(library, "png_write_info", f.WriteInfo, png.fault) &&
               Resolve(library, "png_write_row", f.WriteRow, png.fault) &&
               Resolve(library, "png_write_end", f.WriteEnd, png.fault);
  return png;
}

}  // namespace

const PngLibrary* LoadPngLibrary(std::string& fault) {
  static const LoadedPng Png = Load();
  if (!Png.loaded) {
    fault = Png.fault;
    return nullptr;
  }
  return &Png.functions;
}

}  // namespace pcsim
