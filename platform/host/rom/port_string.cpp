#include "platform/host/rom/port_string.h"

#include <cstdint>

#include "platform/host/hardware/rom_bus.h"
#include "platform/host/rom/rom_budget.h"

namespace pcsim {
namespace {

constexpr uint32_t DirectionFlag = 0x0400;

// The register a 16-bit address takes the low half of.
uint32_t AddressIn(uint32_t full, bool address32) {
  return address32 ? full : full & 0xFFFF;
}

void SetAddressIn(uint32_t& full, uint32_t value, bool address32) {
  full = address32 ? value : (full & 0xFFFF0000) | (value & 0xFFFF);
}

}  // namespace

PortStringEnd PerformPortString(x86emu_t& emu, const PortString& instruction) {
  // Fetched once, as the emulator fetches a repeated instruction.
  ChargeRomSteps(instruction.length);
  const bool wide = instruction.address32;
  const unsigned bytes = instruction.bytes;
  const uint32_t step = (emu.x86.R_EFLG & DirectionFlag) != 0 ? 0u - bytes : bytes;
  const uint16_t port = emu.x86.R_DX;
  // INS writes to ES whatever the prefixes say.
  const sel_t& segment = emu.x86.seg[instruction.input ? R_ES_INDEX : instruction.segment];
  uint32_t& index = instruction.input ? emu.x86.R_EDI : emu.x86.R_ESI;
  uint32_t count = instruction.repeated ? AddressIn(emu.x86.R_ECX, wide) : 1;
  while (count != 0) {
    if (RomBudgetState() != RomBudget::Left) return PortStringEnd::BudgetSpent;
    uint32_t offset = AddressIn(index, wide);
    if (uint64_t{offset} + bytes - 1 > segment.limit) return PortStringEnd::GeneralProtection;
    uint32_t address = segment.base + offset;
    ChargeRomSteps(2);  // the memory access and the port access
    if (instruction.input) {
      WriteBusAccess(address, bytes, ReadPort(port, bytes));
    } else {
      WritePort(port, bytes, ReadBusAccess(address, bytes));
    }
    SetAddressIn(index, offset + step, wide);
    --count;
    if (instruction.repeated) SetAddressIn(emu.x86.R_ECX, count, wide);
  }
  uint32_t next = emu.x86.R_EIP + instruction.length;
  emu.x86.R_EIP = (emu.x86.mode & _MODE_CODE32) != 0 ? next : next & 0xFFFF;
  return PortStringEnd::Done;
}

}  // namespace pcsim
