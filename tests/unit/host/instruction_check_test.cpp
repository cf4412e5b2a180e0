// The look at each instruction before the emulator runs it: every division
// form a 386 refuses (the emulator would take some of them down with a
// host signal), its operand wherever it lies, the prefixes as the emulator
// reads them (refused where it misreads them), and the count of a repeated
// string instruction.
#include "platform/host/rom/instruction_check.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <vector>

#include "platform/host/hardware/adapter.h"
#include "platform/host/hardware/rom_bus.h"

namespace pcsim {
namespace {

constexpr uint32_t CodeAt = 0x10000;
constexpr uint32_t DataAt = 0x20000;   // DS
constexpr uint32_t StackAt = 0x30000;  // SS
constexpr uint32_t ExtraAt = 0x40000;  // ES

struct Registers {
  uint32_t eax = 0, ecx = 0, edx = 0, ebx = 0, ebp = 0, esi = 0, edi = 0;
};

struct LookCase {
  const char* name;
  std::vector<uint8_t> code;
  Registers registers;
  InstructionFault fault;
  uint32_t repetitions = 0;
  // A word of memory the operand may read: {linear address, value}.
  uint32_t wordAt = 0;
  uint16_t word = 0;
  bool code32 = false;  // a 32-bit code segment
  friend void PrintTo(const LookCase& c, std::ostream* os) { *os << c.name; }
};

constexpr InstructionFault None = InstructionFault::None;
constexpr InstructionFault Divide = InstructionFault::DivideError;
constexpr InstructionFault Protection = InstructionFault::GeneralProtection;
constexpr InstructionFault Doubled = InstructionFault::DoubledSizePrefix;
constexpr InstructionFault BothRepeats = InstructionFault::BothRepeatPrefixes;

// A checked image of one block without PCI data.
std::vector<uint8_t> NoPciRom() {
  std::vector<uint8_t> image(512, 0);
  image[0] = 0x55;
  image[1] = 0xAA;
  image[2] = 1;
  image[3] = 0xCB;
  image.back() = static_cast<uint8_t>(256 - (0x55 + 0xAA + 1 + 0xCB) % 256);
  return image;
}

class LookAtInstructionCase : public testing::TestWithParam<LookCase> {};

TEST_P(LookAtInstructionCase, FindsWhatTheEmulatorCannotRun) {
  const LookCase& c = GetParam();
  // Memory alone matters here; any adapter will do (QEMU's ISA VGA).
  static const AdapterChoice Adapter = ChooseAdapter(NoPciRom());
  ResetRomBus(*Adapter.model, Adapter.header);
  for (std::size_t i = 0; i < c.code.size(); ++i) {
    WriteBus(CodeAt + static_cast<uint32_t>(i), c.code[i]);
  }
  // Every other word of the data areas is non-zero, so only the operand
  // the case names can divide by zero.
  for (uint32_t at : {DataAt, StackAt, ExtraAt}) {
    for (uint32_t i = 0; i < 0x200; ++i) WriteBus(at + i, 0x01);
  }
  if (c.wordAt != 0) {
    WriteBus(c.wordAt, static_cast<uint8_t>(c.word));
    WriteBus(c.wordAt + 1, static_cast<uint8_t>(c.word >> 8));
  }
  x86emu_t emu;
  std::memset(&emu, 0, sizeof emu);
  emu.x86.R_CS_BASE = CodeAt;
  emu.x86.R_DS_BASE = DataAt;
  emu.x86.R_SS_BASE = StackAt;
  emu.x86.R_ES_BASE = ExtraAt;
  if (c.code32) emu.x86.mode = _MODE_CODE32 | _MODE_DATA32 | _MODE_ADDR32;
  emu.x86.R_EAX = c.registers.eax;
  emu.x86.R_ECX = c.registers.ecx;
  emu.x86.R_EDX = c.registers.edx;
  emu.x86.R_EBX = c.registers.ebx;
  emu.x86.R_EBP = c.registers.ebp;
  emu.x86.R_ESI = c.registers.esi;
  emu.x86.R_EDI = c.registers.edi;
  InstructionLook look = LookAtInstruction(emu);
  EXPECT_EQ(look.fault, c.fault);
  EXPECT_EQ(look.repetitions, c.repetitions);
  ReleaseRomBus();
}

std::vector<uint8_t> Prefixed(std::size_t count, std::vector<uint8_t> instruction) {
  std::vector<uint8_t> code(count, 0x26);
  code.insert(code.end(), instruction.begin(), instruction.end());
  return code;
}

INSTANTIATE_TEST_SUITE_P(
    Divisions, LookAtInstructionCase,
    testing::Values(
        LookCase{"AamByZero", {0xD4, 0x00}, {}, Divide},
        LookCase{"AamByTen", {0xD4, 0x0A}, {}, None},
        // div cl: AX / CL must fit AL.
        LookCase{"DivByteTooLarge", {0xF6, 0xF1}, {.eax = 0xFFFF, .ecx = 1}, Divide},
        LookCase{"DivByteFits", {0xF6, 0xF1}, {.eax = 0x00FF, .ecx = 1}, None},
        LookCase{"DivByteByZero", {0xF6, 0xF1}, {.eax = 1, .ecx = 0x100}, Divide},
        // div ah: the high byte of AX is the divisor.
        LookCase{"DivByAh", {0xF6, 0xF4}, {.eax = 0x0100}, Divide},
        // idiv cl: -32768 / -1 does not fit, -128 does.
        LookCase{"IdivByteMinusOne", {0xF6, 0xF9}, {.eax = 0x8000, .ecx = 0xFF}, Divide},
        LookCase{"IdivByteMinus128", {0xF6, 0xF9}, {.eax = 0xFF80, .ecx = 1}, None},
        LookCase{"IdivBytePlus128", {0xF6, 0xF9}, {.eax = 0x0080, .ecx = 1}, Divide},
        // div cx, idiv cx: DX:AX.
        LookCase{"DivWordTooLarge", {0xF7, 0xF1}, {.eax = 0, .ecx = 1, .edx = 1}, Divide},
        LookCase{"DivWordByZero", {0xF7, 0xF1}, {.eax = 5, .ecx = 0x10000}, Divide},
        LookCase{
            "IdivWordOfTheIssue", {0xF7, 0xF9}, {.eax = 0, .ecx = 0xFFFF, .edx = 0x8000}, Divide},
        LookCase{"IdivWordFits", {0xF7, 0xF9}, {.eax = 0x8000, .ecx = 1, .edx = 0xFFFF}, None},
        // div ecx, idiv ecx: EDX:EAX.
        LookCase{"DivDwordTooLarge", {0x66, 0xF7, 0xF1}, {.ecx = 1, .edx = 1}, Divide},
        LookCase{"DivDwordFits", {0x66, 0xF7, 0xF1}, {.eax = 7, .ecx = 0x10000}, None},
        LookCase{"IdivDwordOfTheIssue",
                 {0x66, 0xF7, 0xF9},
                 {.eax = 0, .ecx = 0xFFFFFFFF, .edx = 0x80000000},
                 Divide},
        LookCase{"IdivDwordFits",
                 {0x66, 0xF7, 0xF9},
                 {.eax = 0x80000000, .ecx = 1, .edx = 0xFFFFFFFF},
                 None},
        // Other instructions of the group are no division.
        LookCase{"MulIsNoDivision", {0xF7, 0xE1}, {}, None},
        LookCase{"NegIsNoDivision", {0xF6, 0xD9}, {}, None}),
    [](const testing::TestParamInfo<LookCase>& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(
    Operands, LookAtInstructionCase,
    testing::Values(
        // div word [bx]: DS.
        LookCase{"WordAtBx", {0xF7, 0x37}, {.ebx = 0x100}, Divide, 0, DataAt + 0x100, 0},
        LookCase{"WordAtBxNotZero", {0xF7, 0x37}, {.ebx = 0x100}, None, 0, DataAt + 0x100, 2},
        // div word [bp+4]: SS.
        LookCase{"WordAtBpIsOnTheStack",
                 {0xF7, 0x76, 0x04},
                 {.ebp = 0x10},
                 Divide,
                 0,
                 StackAt + 0x14,
                 0},
        // div word [1234h] (no base), wrapping within 16 bits: [bx+si+FFF0h].
        LookCase{"WordAtADisplacement", {0xF7, 0x36, 0x34, 0x01}, {}, Divide, 0, DataAt + 0x134, 0},
        LookCase{"SixteenBitOffsetsWrap",
                 {0xF7, 0xB0, 0xF0, 0xFF},
                 {.ebx = 0x20, .esi = 0x10},
                 Divide,
                 0,
                 DataAt + 0x20,
                 0},
        // div byte es:[bx].
        LookCase{"SegmentOverride",
                 {0x26, 0xF6, 0x37},
                 {.eax = 1, .ebx = 0x30},
                 Divide,
                 0,
                 ExtraAt + 0x30,
                 0},
        // a32 div word [esi+ecx*4+8], and [ebp] on the stack, and [disp32].
        LookCase{"ScaledIndex",
                 {0x67, 0xF7, 0x74, 0x8E, 0x08},
                 {.ecx = 4, .esi = 0x10},
                 Divide,
                 0,
                 DataAt + 0x28,
                 0},
        LookCase{"EbpBaseIsOnTheStack",
                 {0x67, 0xF7, 0x75, 0x00},
                 {.ebp = 0x40},
                 Divide,
                 0,
                 StackAt + 0x40,
                 0},
        LookCase{"ThirtyTwoBitDisplacement",
                 {0x67, 0xF7, 0x35, 0x00, 0x01, 0x00, 0x00},
                 {},
                 Divide,
                 0,
                 DataAt + 0x100,
                 0}),
    [](const testing::TestParamInfo<LookCase>& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(
    Prefixes, LookAtInstructionCase,
    testing::Values(
        // The emulator flips the operand size at each 66h, so that two
        // would be none, where a 386 takes them as one: refused. CX is 0
        // and ECX is not.
        LookCase{"OneOperandSizePrefix", {0x66, 0xF7, 0xF1}, {.eax = 1, .ecx = 0x10000}, None},
        LookCase{"TwoOperandSizePrefixes",
                 {0x66, 0x66, 0xF7, 0xF1},
                 {.eax = 1, .ecx = 0x10000},
                 Doubled},
        LookCase{"TwoAddressSizePrefixes", {0x67, 0xF3, 0x67, 0xAC}, {.ecx = 3}, Doubled},
        LookCase{"OneOfEach", {0x66, 0x67, 0xAB}, {}, None},
        // QEMU repeats CMPS and SCAS as the last of F2h and F3h says, the
        // emulator while equal: refused. To the others both are REP.
        LookCase{"BothRepeatsOnCmps", {0xF3, 0xF2, 0xA6}, {.ecx = 3}, BothRepeats},
        LookCase{"BothRepeatsOnScas", {0xF2, 0xF3, 0x66, 0xAF}, {.ecx = 3}, BothRepeats},
        LookCase{"BothRepeatsOnMovs", {0xF3, 0xF2, 0xA4}, {.ecx = 3}, None, 3},
        // In a 32-bit code segment F7 F1 is div ecx, 66h makes it div cx.
        LookCase{"ThirtyTwoBitCode", {0xF7, 0xF1}, {.eax = 1, .ecx = 0x10000}, None, 0, 0, 0, true},
        LookCase{"SixteenBitInThirtyTwoBitCode",
                 {0x66, 0xF7, 0xF1},
                 {.eax = 1, .ecx = 0x10000},
                 Divide,
                 0,
                 0,
                 0,
                 true},
        LookCase{"FourteenPrefixes", Prefixed(14, {0x40}), {}, None},
        LookCase{"FifteenPrefixes", Prefixed(15, {0x40}), {}, Protection}),
    [](const testing::TestParamInfo<LookCase>& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(
    Repetitions, LookAtInstructionCase,
    testing::Values(
        // rep lodsb counts CX, a32 rep lodsb ECX; rep on anything else
        // repeats nothing.
        LookCase{"CountInCx", {0xF3, 0xAC}, {.ecx = 0x12345678}, None, 0x5678},
        LookCase{"CountInEcx", {0x67, 0xF3, 0xAC}, {.ecx = 0xFFFFFFFF}, None, 0xFFFFFFFF},
        LookCase{"RepneScasw", {0xF2, 0x66, 0xAF}, {.ecx = 9}, None, 9},
        LookCase{"RepOutsb", {0xF3, 0x6E}, {.ecx = 3}, None, 3},
        LookCase{"RepMovsd", {0x66, 0xF3, 0xA5}, {.ecx = 3}, None, 3},
        LookCase{"RepNop", {0xF3, 0x90}, {.ecx = 3}, None, 0},
        LookCase{"LodsbWithoutRep", {0xAC}, {.ecx = 3}, None, 0}),
    [](const testing::TestParamInfo<LookCase>& info) { return info.param.name; });

}  // namespace
}  // namespace pcsim
