#include "platform/host/rom/system_services.h"

#include "platform/host/rom/rom_bus.h"

namespace pcsim {
namespace {

constexpr uint8_t SystemServices = 0x15;
constexpr uint8_t BlockMove = 0x87;
constexpr uint8_t NotSupported = 0x86;
constexpr uint16_t CarryFlag = 0x0001;
constexpr uint16_t ZeroFlag = 0x0040;
// The descriptor table at ES:SI: the source's descriptor at 10h, the
// destination's at 18h; a base is 24 bits at 2-4 and 8 more at 7.
constexpr uint32_t SourceDescriptorAt = 0x10;
constexpr uint32_t DestinationDescriptorAt = 0x18;

uint32_t DescriptorBase(uint32_t descriptor) {
  return ReadBus(descriptor + 2) | ReadBus(descriptor + 3) << 8 | ReadBus(descriptor + 4) << 16 |
         static_cast<uint32_t>(ReadBus(descriptor + 7)) << 24;
}

// CX words from the source's base to the destination's.
void MoveBlock(RegisterSet& registers) {
  uint32_t table = registers.es * 16u + registers.si;
  uint32_t source = DescriptorBase(table + SourceDescriptorAt);
  uint32_t destination = DescriptorBase(table + DestinationDescriptorAt);
  uint32_t bytes = registers.cx * 2u;
  for (uint32_t i = 0; i < bytes; ++i) WriteBus(destination + i, ReadBus(source + i));
  registers.ax = static_cast<uint16_t>(registers.ax & 0x00FF);
  registers.flags = static_cast<uint16_t>((registers.flags & ~CarryFlag) | ZeroFlag);
}

}  // namespace

bool AnswersSystemService(uint8_t vector) {
  return vector == SystemServices;
}

void AnswerSystemService(uint8_t vector, RegisterSet& registers) {
  if (vector != SystemServices) return;
  if (HighByte(registers.ax) == BlockMove) {
    MoveBlock(registers);
    return;
  }
  registers.ax = WordOf(NotSupported, LowByte(registers.ax));
  registers.flags = static_cast<uint16_t>(registers.flags | CarryFlag);
}

}  // namespace pcsim
