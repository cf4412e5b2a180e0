// A library opened at run time, so a program that never needs it starts
// without it; once open it stays loaded for the rest of the process.
//
// Every library is loaded the same way and fails the same way: null, with
// `fault` reading "NAME cannot be loaded (REASON); install the Debian
// package PACKAGE". The caller decides what the fault means: a machine that
// cannot start, or a screenshot that is not written.
#pragma once

#include <string>

namespace pcsim {

struct SharedLibraryName {
  const char* file;     // what the dynamic loader is asked for
  const char* shown;    // what the fault calls it
  const char* package;  // the Debian package that has it
};

// The library, or null with `fault` holding the loader's reason.
void* OpenSharedLibrary(const SharedLibraryName& name, std::string& fault);

// The address of `symbol` in `library`, or null with `fault` saying that
// the library lacks it.
void* FindSharedSymbol(void* library, const SharedLibraryName& name, const char* symbol,
                       std::string& fault);

// Sets `function` to `symbol`; false, with `fault` set, when it is missing.
template <typename Function>
bool ResolveSharedSymbol(void* library, const SharedLibraryName& name, const char* symbol,
                         Function& function, std::string& fault) {
  void* address = FindSharedSymbol(library, name, symbol, fault);
  if (address == nullptr) return false;
  function = reinterpret_cast<Function>(address);
  return true;
}

}  // namespace pcsim
