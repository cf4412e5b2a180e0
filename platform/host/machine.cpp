#include "platform/host/machine.h"

#include <stdexcept>
#include <utility>

#include "platform/host/memory.h"
#include "platform/host/pcsim.h"
#include "platform/host/program_memory.h"

namespace pcsim {
namespace {

MachineProfile Profile;

}  // namespace

const MachineProfile& CurrentProfile() {
  return Profile;
}

void StartMachineWith(MachineProfile profile) {
  Profile = std::move(profile);
  ClearMemory();
  ResetProgramMemory();
  ResetCallLog();
  ResetDisplay();
  ResetKeyboardBuffer();
  PlaceKeyboardRing();
  ResetVideo7();
  PlaceVbeItems();
  UseStringConsole("");
}

void StartMachine(const std::string& profileJson) {
  MachineProfile profile;
  try {
    profile = ReadMachineProfile(profileJson);
  } catch (const std::runtime_error& fault) {
    throw std::runtime_error(std::string("machine profile (given as text): ") + fault.what());
  }
  StartMachineWith(std::move(profile));
}

void StartBuiltinMachine(const std::string& name) {
  StartMachineWith(LoadBuiltinMachineProfile(name));
}

void SetCommandTail(const std::string& tail) {
  WriteCommandTail(tail);
}

uint8_t MemoryByte(uint32_t linear) {
  return ReadMemory(linear);
}

void SetMemoryByte(uint32_t linear, uint8_t value) {
  WriteMemory(linear, value);
}

}  // namespace pcsim
