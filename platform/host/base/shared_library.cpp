/*
 * Wraps dlopen and dlsym so that both failures come back as null with a fault of the same wording,
 * built by LoadFault.
 */
#include "platform/host/base/shared_library.h"

#include <dlfcn.h>

namespace pcsim {
namespace {

std::string LoadFault(const SharedLibraryName& name, const std::string& reason) {
  return std::string(name.shown) + " cannot be loaded (" + reason +
         "); install the Debian package " + name.package;
}

}  // namespace

void* OpenSharedLibrary(const SharedLibraryName& name, std::string& fault) {
  // RTLD_NOW makes unresolved functions fail here, where they can be reported, not at their first
  // call.
  void* library = dlopen(name.file, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    // dlerror clears its message once read, so it is called only once.
    const char* reason = dlerror();
    fault = LoadFault(name, reason == nullptr ? name.file : reason);
  }
  return library;
}

void* FindSharedSymbol(void* library, const SharedLibraryName& name, const char* symbol,
                       std::string& fault) {
  void* address = dlsym(library, symbol);
  if (address == nullptr) fault = LoadFault(name, std::string(name.file) + " has no " + symbol);
  return address;
}

}  // namespace pcsim
