#include "platform/host/machine.h"

#include <stdexcept>
#include <utility>

#include "common/option_rom.h"
#include "platform/host/base/hex_text.h"
#include "platform/host/bios/keyboard_bios.h"
#include "platform/host/bios/vbe_bios.h"
#include "platform/host/bios/video7_bios.h"
#include "platform/host/call_log.h"
#include "platform/host/console/console_device.h"
#include "platform/host/console/standard_error.h"
#include "platform/host/hardware/display.h"
#include "platform/host/hardware/memory.h"
#include "platform/host/profile/machine_catalogue.h"
#include "platform/host/profile/shown_text.h"
#include "platform/host/program_memory.h"
#include "platform/host/rom/rom_image.h"
#include "platform/host/rom/rom_machine.h"

namespace pcsim {
namespace {

// A capture's ROM lies at C0000h as on the PC it came from, under the
// items the profile places (which a capture takes from the same bytes),
// and INT 10h and 6Dh point where they pointed there, though the profile's
// BIOS answers every call.
void PlaceCapturedRom() {
  const std::optional<CapturedRom>& rom = CurrentProfile().videoRom;
  if (!rom) return;
  for (std::size_t i = 0; i < rom->image.size(); ++i) {
    WriteMemory(option_rom::VideoAddress + static_cast<uint32_t>(i), rom->image[i]);
  }
  const std::pair<uint8_t, std::optional<FarAddress>> vectors[] = {{0x10, rom->int10Vector},
                                                                   {0x6D, rom->int6dVector}};
  for (const auto& [vector, address] : vectors) {
    if (!address) continue;
    WriteMemoryWord(vector * 4u, address->offset);
    WriteMemoryWord(vector * 4u + 2, address->segment);
  }
}

}  // namespace

// Each part's reset comes after memory is cleared and the profile is in
// force.
void StartMachineWith(MachineProfile profile) {
  PutProfileInForce(std::move(profile));
  RemoveVideoRom();
  ClearMemory();
  ResetProgramMemory();
  ClearCallLog();
  ResetDisplay();
  ResetKeyboardBuffer();
  PlaceKeyboardRing();
  ResetVideo7();
  PlaceCapturedRom();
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

void StartRomMachine(const std::string& romPath) {
  const std::string capture = ".json";
  bool fromCapture = romPath.size() > capture.size() &&
                     romPath.compare(romPath.size() - capture.size(), capture.size(), capture) == 0;
  CapturedRom rom;
  if (fromCapture) {
    rom = CapturedRomOf(romPath);
  } else {
    rom.image = ReadRomImage(romPath);
  }
  uint8_t sum = RomSum(rom.image);
  if (sum != 0) {
    // As the PC left it: a ROM that keeps data in its own segment no longer
    // adds up, and a PC runs it all the same.
    WriteStandardErrorLine("pcsim: the video ROM in " + ShownPath(romPath) +
                           " does not add up (its bytes sum to " + HexText(sum, 2) +
                           "h, not 00h), as a ROM that keeps data in its own segment leaves "
                           "itself; it runs as captured");
  }
  // A plain PC without a profile's video BIOS: the ROM answers INT 10h.
  StartMachineWith(MachineProfile{});
  InstallCapturedRom(rom, romPath);
}

void StartNamedMachine(const std::string& machine) {
  if (machine.rfind(RomMachinePrefix, 0) == 0) {
    StartRomMachine(machine.substr(std::string(RomMachinePrefix).size()));
  } else {
    StartMachineWith(LoadMachineProfile(machine));
  }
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
