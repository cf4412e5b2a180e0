// The machines a program can be started on by name: the profiles built in
// (builtin_machines.h), or a profile file.
#pragma once

#include <string>

#include "platform/host/profile/machine_profile.h"

namespace pcsim {

// The machine an empty or unset PCSIM_MACHINE names.
constexpr const char* DefaultMachineName = "default";

// Reads the profile that PCSIM_MACHINE names: a built-in machine by name
// (a name without "/" that does not end in ".json"; "" is the default
// machine) or a file. A fault throws std::runtime_error naming the source:
// "machine profile NAME: ...".
MachineProfile LoadMachineProfile(const std::string& nameOrPath);
// The same for a built-in machine only.
MachineProfile LoadBuiltinMachineProfile(const std::string& name);

}  // namespace pcsim
