#include "tests/fuzz/fuzz_machine.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "common/vbe_blocks.h"
#include "platform/host/hardware/memory.h"
#include "platform/host/machine.h"
#include "platform/host/profile/builtin_machines.h"
#include "platform/host/profile/machine_catalogue.h"
#include "platform/host/profile/profile_fault.h"
#include "platform/host/profile/profile_rules.h"
#include "platform/host/profile/vbe_layout.h"
#include "platform/host/program_memory.h"
#include "tests/fuzz/fuzz_input.h"
#include "tests/support/test_machine.h"

namespace fuzz {
namespace {

using pcsim::MachineProfile;
using pcsim::VbeItem;
using pcsim::VbeLayoutItem;
using pcsim::VbeProfile;

constexpr std::size_t LongestText = 300;
constexpr std::size_t MostListEntries = 300;
constexpr std::size_t MostModeBlocks = 24;
constexpr std::size_t MostVideo7Modes = 16;
constexpr std::size_t MostMemoryPatches = 8;
constexpr std::size_t LongestKeyStream = 256;

FarAddress AnyFarAddress(FuzzInput& in) {
  FarAddress address;
  address.segment = in.Word();
  address.offset = in.Word();
  return address;
}

// A text without its zero byte, which the layout adds unless it runs on.
std::vector<uint8_t> TextWithoutZeros(FuzzInput& in) {
  std::vector<uint8_t> text = in.Bytes(LongestText);
  for (uint8_t& byte : text) {
    if (byte == 0) byte = ' ';
  }
  return text;
}

// Mode numbers without FFFFh, which the layout adds unless the list runs on.
std::vector<uint8_t> ModeListWithoutEnd(FuzzInput& in, std::vector<uint16_t>& entries) {
  std::size_t count = in.Byte() * 2u;
  if (count > MostListEntries) count = MostListEntries;
  std::vector<uint8_t> bytes;
  for (std::size_t i = 0; i < count; ++i) {
    uint16_t entry = in.Word();
    if (entry == EndOfModeList) entry = static_cast<uint16_t>(EndOfModeList - 1);
    entries.push_back(entry);
    bytes.push_back(static_cast<uint8_t>(entry & 0xFF));
    bytes.push_back(static_cast<uint8_t>(entry >> 8));
  }
  return bytes;
}

void ReadItem(FuzzInput& in, VbeLayoutItem& item, bool isList, std::vector<uint16_t>& entries) {
  uint8_t choice = in.Byte();
  if ((choice & 1) == 0) return;  // keep what the built-in machine has
  item.given = (choice & 2) != 0;
  item.bytes = isList ? ModeListWithoutEnd(in, entries) : TextWithoutZeros(in);
  bool runsOn = (choice & 4) != 0;
  if (!runsOn) {
    if (isList) {
      item.bytes.push_back(LowByte(EndOfModeList));
      item.bytes.push_back(HighByte(EndOfModeList));
    } else {
      item.bytes.push_back(0);
    }
  }
  // A pointer anywhere in the 1 MiB, with or without the item written there.
  if ((choice & 8) != 0) {
    item.home = AnyFarAddress(in);
  } else {
    item.home.reset();
  }
}

bool KeepsTheRules(const VbeProfile& vbe) {
  try {
    pcsim::CheckVbeRules(vbe, "vbe");
    return true;
  } catch (const pcsim::ProfileFault&) {
    return false;
  }
}

// A machine both profile readers refuse is one no program meets, so the
// fuzz machine is held to the same rules: a mode list that does not fit the
// caller's buffer is given an address of its own in the BIOS's layout, and
// items that do not fit the OEM data area are kept in the BIOS's ROM. Every
// item is short enough for any segment, so that is always enough.
void KeepToTheRules(VbeProfile& vbe) {
  if (KeepsTheRules(vbe)) return;
  vbe.modeListBufferOffset.reset();
  if (KeepsTheRules(vbe)) return;
  vbe.placement = pcsim::VbePlacement::Rom;
  if (!KeepsTheRules(vbe)) std::abort();
}

void ReadModeBlocks(FuzzInput& in, VbeProfile& vbe, const std::vector<uint16_t>& entries) {
  std::size_t count = in.Byte() % (MostModeBlocks + 1);
  for (std::size_t i = 0; i < count; ++i) {
    // Mostly the modes of the list, so the walk finds answers.
    uint8_t pick = in.Byte();
    uint16_t mode = !entries.empty() && pick < 0xC0 ? entries[pick % entries.size()] : in.Word();
    pcsim::ModeInfoBlock block{};
    std::vector<uint8_t> bytes = in.Bytes(block.size());
    for (std::size_t k = 0; k < bytes.size(); ++k) block[k] = bytes[k];
    vbe.modes[mode] = block;
  }
}

void ReadVbe(FuzzInput& in, MachineProfile& machine) {
  uint8_t choice = in.Byte();
  if ((choice & 1) == 0) return;
  if ((choice & 2) == 0) {
    machine.vbe.reset();
    return;
  }
  if (!machine.vbe || (choice & 4) != 0) machine.vbe = VbeProfile();
  VbeProfile& vbe = *machine.vbe;
  if ((choice & 8) != 0) {
    for (uint8_t& byte : vbe.signature) byte = in.Byte();
  }
  vbe.versionMajor = in.Byte();
  vbe.versionMinor = in.Byte();
  vbe.capabilities = in.Dword();
  vbe.totalMemory64k = in.Word();
  vbe.oemSoftwareMajor = in.Byte();
  vbe.oemSoftwareMinor = in.Byte();
  std::vector<uint16_t> entries;
  for (std::size_t i = 0; i < pcsim::VbeItemCount; ++i) {
    ReadItem(in, vbe.items[i], i == static_cast<std::size_t>(VbeItem::ModeList), entries);
  }
  vbe.placement = (choice & 16) != 0 ? pcsim::VbePlacement::Buffer : pcsim::VbePlacement::Rom;
  if ((choice & 32) != 0) vbe.romAddress = AnyFarAddress(in);
  switch (in.Byte() % 3) {
    case 0:
      vbe.controllerBlockBytes.reset();
      break;
    case 1:
      vbe.controllerBlockBytes = 256;
      break;
    default:
      vbe.controllerBlockBytes = 512;
      break;
  }
  KeepToTheRules(vbe);
  ReadModeBlocks(in, vbe, entries);
  // What the pixel write draws: every kind of each, and a text-mode
  // character half the time.
  uint8_t pixels = in.Byte();
  vbe.directColourPixel = static_cast<pcsim::DirectColourPixel>(pixels % 3);
  vbe.packedPixel = static_cast<pcsim::IndexedPixel>(pixels / 3 % 3);
  vbe.planarPixel = static_cast<pcsim::IndexedPixel>(pixels / 9 % 3);
  if (pixels / 27 % 2 != 0) vbe.textModePixelCharacter = in.Byte();
}

void ReadVideo7(FuzzInput& in, MachineProfile& machine) {
  uint8_t choice = in.Byte();
  if ((choice & 1) == 0) return;
  if ((choice & 2) == 0) {
    machine.video7.reset();
    return;
  }
  pcsim::Video7Profile video7;
  video7.memoryConfig = in.Byte();
  video7.currentMode = in.Byte();
  std::size_t count = in.Byte() % (MostVideo7Modes + 1);
  for (std::size_t i = 0; i < count; ++i) {
    uint8_t mode = in.Byte();
    uint16_t width = in.Word();
    video7.modes[mode] = pcsim::Video7Mode{width, in.Word()};
  }
  // The mode in force is one the adapter knows, as a profile must say.
  if (video7.modes.count(video7.currentMode) == 0) {
    video7.modes[video7.currentMode] = pcsim::Video7Mode{80, 25};
  }
  machine.video7 = video7;
}

// The built-in machines, read once rather than on every run.
const MachineProfile& BuiltinMachine(std::size_t index) {
  static const std::vector<MachineProfile> machines = [] {
    std::vector<MachineProfile> read;
    for (std::size_t i = 0; i < pcsim::BuiltinMachineCount; ++i) {
      read.push_back(pcsim::LoadBuiltinMachineProfile(pcsim::BuiltinMachines[i].name));
    }
    return read;
  }();
  return machines[index];
}

// The first byte picks the machine to start from; its lowest bit whether a
// person types the keys (the replies then go through the editor).
MachineProfile ReadMachine(FuzzInput& in, bool& typed) {
  MachineProfile machine;
  uint8_t base = in.Byte();
  typed = (base & 1) != 0;
  if (base < 2 * pcsim::BuiltinMachineCount) machine = BuiltinMachine(base / 2);
  ReadVbe(in, machine);
  ReadVideo7(in, machine);
  uint8_t slots = in.Byte();
  if (slots != 0) machine.keyboardSlots = slots;
  return machine;
}

// Bytes anywhere in memory, for pointers that lead to what the layout did
// not write.
void PatchMemory(FuzzInput& in) {
  std::size_t count = in.Byte() % (MostMemoryPatches + 1);
  for (std::size_t i = 0; i < count; ++i) {
    uint32_t linear = in.Dword() % pcsim::MemoryBytes;
    for (uint8_t byte : in.Bytes(64)) pcsim::SetMemoryByte(linear++, byte);
  }
}

}  // namespace

void StartFuzzMachine(const uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  bool typed = false;
  pcsim::StartMachineWith(ReadMachine(in, typed));
  PatchMemory(in);
  std::vector<uint8_t> tail = in.Bytes(pcsim::LongestCommandTail);
  pcsim::SetCommandTail(std::string(tail.begin(), tail.end()));
  std::string keys = in.Rest(LongestKeyStream);
  if (typed) {
    pcsim::UseTypedStringConsole(keys);
  } else {
    pcsim::UseStringConsole(keys);
  }
}

}  // namespace fuzz
