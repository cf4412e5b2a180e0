// The compact_profile tool reads profiles before any are built in.
#include "platform/host/profile/builtin_machines.h"

namespace pcsim {
const BuiltinMachine BuiltinMachines[] = {{"", nullptr, 0}};
const std::size_t BuiltinMachineCount = 0;
}  // namespace pcsim
