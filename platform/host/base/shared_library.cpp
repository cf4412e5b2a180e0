#include "platform/host/base/shared_library.h"

#include <dlfcn.h>

namespace pcsim {

void* OpenSharedLibrary(const char* name, std::string& fault) {
  void* library = dlopen(name, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    const char* reason = dlerror();
    fault = reason == nullptr ? name : reason;
  }
  return library;
}

void* FindSharedSymbol(void* library, const char* name, const char* symbol, std::string& fault) {
  void* address = dlsym(library, symbol);
  if (address == nullptr) fault = std::string(name) + " has no " + symbol;
  return address;
}

}  // namespace pcsim
