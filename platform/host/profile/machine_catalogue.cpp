#include "platform/host/profile/machine_catalogue.h"

#include <cstddef>
#include <exception>

#include "platform/host/profile/builtin_machines.h"
#include "platform/host/profile/profile_image.h"

namespace pcsim {
namespace {

bool IsBuiltinName(const std::string& nameOrPath) {
  const std::string suffix = ".json";
  bool endsInJson =
      nameOrPath.size() >= suffix.size() &&
      nameOrPath.compare(nameOrPath.size() - suffix.size(), suffix.size(), suffix) == 0;
  return nameOrPath.find('/') == std::string::npos && !endsInJson;
}

std::string BuiltinNames() {
  std::string names;
  for (std::size_t i = 0; i < BuiltinMachineCount; ++i) {
    if (!names.empty()) names += ", ";
    names += BuiltinMachines[i].name;
  }
  return names;
}

}  // namespace

MachineProfile LoadBuiltinMachineProfile(const std::string& name) {
  for (std::size_t i = 0; i < BuiltinMachineCount; ++i) {
    if (name != BuiltinMachines[i].name) continue;
    // Every start reads one: the build has read each built-in profile with
    // every check and embedded the profile read, so no JSON is parsed here
    // (a test holds each of them to the reading of its file).
    try {
      return ReadProfileImage(BuiltinMachines[i].image, BuiltinMachines[i].size);
    } catch (const std::exception& fault) {
      throw ProfileSourceFault(name, fault.what());
    }
  }
  throw ProfileSourceFault(name, "there is no built-in machine of that name (" + BuiltinNames() +
                                     "); a file path has a \"/\" or ends in \".json\"");
}

MachineProfile LoadMachineProfile(const std::string& nameOrPath) {
  if (nameOrPath.empty()) return LoadBuiltinMachineProfile(DefaultMachineName);
  if (IsBuiltinName(nameOrPath)) return LoadBuiltinMachineProfile(nameOrPath);
  return ReadMachineProfileFile(nameOrPath);
}

}  // namespace pcsim
