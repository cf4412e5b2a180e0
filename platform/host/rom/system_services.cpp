#include "platform/host/rom/system_services.h"

#include "platform/host/hardware/rom_bus.h"

namespace pcsim {
namespace {

constexpr uint8_t SystemServices = 0x15;
constexpr uint8_t BlockMove = 0x87;
constexpr uint8_t NotSupported = 0x86;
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

// The header and its entry stub, in the BIOS segment beside the processor's
// stubs.
constexpr uint32_t PmmHeaderAt = 0xFE040;
constexpr uint16_t PmmEntryOffset = 0xE030;
constexpr uint32_t PmmEntryAt = 0xF0000 + PmmEntryOffset;
constexpr uint16_t Allocate = 0x0000;
constexpr uint16_t HighMemoryFlag = 0x0002;
constexpr uint16_t AlignedFlag = 0x0004;
constexpr uint32_t SmallestAlignment = 16;
constexpr uint32_t NotSupportedAnswer = 0xFFFFFFFF;

uint16_t WordOnBus(uint32_t at) {
  return static_cast<uint16_t>(ReadBus(at) | ReadBus(at + 1) << 8);
}

}  // namespace

void PlacePmmHeader() {
  const uint8_t entry[] = {0xCD, PmmVector, 0xCB};  // INT PmmVector; RETF
  for (unsigned i = 0; i < sizeof entry; ++i) WriteBus(PmmEntryAt + i, entry[i]);
  // "$PMM", version 1.0, 16 bytes long, checksum, entry offset:segment.
  uint8_t header[16] = {'$',
                        'P',
                        'M',
                        'M',
                        0x01,
                        16,
                        0,
                        static_cast<uint8_t>(PmmEntryOffset),
                        static_cast<uint8_t>(PmmEntryOffset >> 8),
                        0x00,
                        0xF0};
  unsigned sum = 0;
  for (uint8_t byte : header) sum += byte;
  header[6] = static_cast<uint8_t>(256 - sum % 256);
  for (unsigned i = 0; i < sizeof header; ++i) WriteBus(PmmHeaderAt + i, header[i]);
}

uint32_t AnswerPmm(uint32_t stack) {
  uint32_t args = stack + 4;  // past the far return address
  uint16_t function = WordOnBus(args);
  if (function != Allocate) return NotSupportedAnswer;
  uint32_t paragraphs = WordOnBus(args + 2) | static_cast<uint32_t>(WordOnBus(args + 4)) << 16;
  uint16_t flags = WordOnBus(args + 10);
  if ((flags & HighMemoryFlag) == 0 || paragraphs == 0 || paragraphs > 0x0FFFFFFF) return 0;
  uint32_t bytes = paragraphs * 16;
  // Aligned: to the lowest power of two in the size, as SeaBIOS does.
  uint32_t alignment = (flags & AlignedFlag) != 0 ? bytes & (~bytes + 1) : SmallestAlignment;
  if (alignment < SmallestAlignment) alignment = SmallestAlignment;
  return AllocateHighMemory(bytes, alignment);
}

bool AnswersSystemService(uint8_t vector) {
  return vector == SystemServices;
}

uint64_t SystemServiceSteps(uint8_t vector, const RegisterSet& registers) {
  if (vector != SystemServices || HighByte(registers.ax) != BlockMove) return 0;
  return uint64_t{registers.cx} * 2 * 2;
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
