// A library opened at run time, so a program that never needs it starts
// without it; once open it stays loaded for the rest of the process.
#pragma once

#include <string>

namespace pcsim {

// The library `name`, or null with `fault` holding the loader's reason.
void* OpenSharedLibrary(const char* name, std::string& fault);

// The address of `symbol` in `library`, or null with `fault` saying that
// the library `name` lacks it.
void* FindSharedSymbol(void* library, const char* name, const char* symbol, std::string& fault);

// Sets `function` to `symbol`; false, with `fault` set, when it is missing.
template <typename Function>
bool ResolveSharedSymbol(void* library, const char* name, const char* symbol, Function& function,
                         std::string& fault) {
  void* address = FindSharedSymbol(library, name, symbol, fault);
  if (address == nullptr) return false;
  function = reinterpret_cast<Function>(address);
  return true;
}

}  // namespace pcsim
