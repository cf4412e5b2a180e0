// INS and OUTS as the ROM machine runs them itself, worked out from what a
// 386 does: OUTS reads DS:SI or the segment an override names, INS writes
// ES:DI whatever the prefixes, both step by the operand size in the
// direction DF gives, through SI, DI and CX or, with 32-bit addressing,
// ESI, EDI and ECX. The data reach the emulated devices: OUTS to the debug
// port (bytes), the CRTC and the PCI address register; INS from the DAC,
// the display interface and the PCI address register.
#include "platform/host/rom/port_string.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "platform/host/hardware/adapter.h"
#include "platform/host/hardware/rom_bus.h"
#include "platform/host/rom/instruction_check.h"
#include "platform/host/rom/rom_budget.h"

namespace pcsim {
namespace {

constexpr uint32_t PortCodeAt = 0x10000;
constexpr uint32_t PortDataAt = 0x20000;   // DS: 'A' + offset mod 26
constexpr uint32_t PortExtraAt = 0x40000;  // ES: 'a' + offset mod 26
constexpr uint32_t PortStackAt = 0x60000;  // SS: '0' + offset mod 10
constexpr uint32_t FsAt = 0x70000;         // all 'f'
constexpr uint32_t GsAt = 0x80000;         // all 'g'
constexpr uint16_t DebugPort = 0x402;
constexpr uint16_t DacData = 0x3C9;     // reads 01h, 02h, 03h, ... in turn
constexpr uint16_t DispiData = 0x1CF;   // XRES selected: 1234h
constexpr uint16_t PciAddress = 0xCF8;  // 80001234h

struct PortCase {
  const char* name;
  std::vector<uint8_t> code;
  uint16_t dx;
  uint32_t ecx, esi, edi;
  bool down;  // DF set
  uint32_t ecxAfter, esiAfter, ediAfter;
  std::string sent;  // OUTS: the debug port's text
  // INS: the bytes from ES:offset on.
  uint32_t receivedAt = 0;
  std::vector<uint8_t> received = {};
  friend void PrintTo(const PortCase& c, std::ostream* os) { *os << c.name; }
};

// A ROM without PCI data gets QEMU's ISA VGA, which has the display
// interface's ports.
std::vector<uint8_t> PortNoPciRom() {
  std::vector<uint8_t> image(512, 0);
  image[0] = 0x55;
  image[1] = 0xAA;
  image[2] = 1;
  image[3] = 0xCB;
  image.back() = static_cast<uint8_t>(256 - (0x55 + 0xAA + 1 + 0xCB) % 256);
  return image;
}

void SetSegment(x86emu_t& emu, int index, uint32_t base) {
  emu.x86.seg[index].base = base;
  emu.x86.seg[index].limit = 0xFFFFFFFF;
}

// The bus with its marked memory and devices, and a processor before
// `code` in 16-bit real mode.
x86emu_t Prepared(const std::vector<uint8_t>& code) {
  static const AdapterChoice Adapter = ChooseAdapter(PortNoPciRom());
  ResetRomBus(*Adapter.model, Adapter.header);
  for (uint32_t i = 0; i < 0x100; ++i) {
    WriteBus(PortDataAt + i, static_cast<uint8_t>('A' + i % 26));
    WriteBus(PortExtraAt + i, static_cast<uint8_t>('a' + i % 26));
    WriteBus(PortStackAt + i, static_cast<uint8_t>('0' + i % 10));
    WriteBus(FsAt + i, 'f');
    WriteBus(GsAt + i, 'g');
  }
  WriteBus(PortCodeAt + 0x100, 'X');
  WriteBus(PortCodeAt + 0x101, 'Y');
  WriteBus(PortDataAt + 0xFFFF, '>');
  WriteBus(PortDataAt + 0x10010, '3');
  WriteBus(PortDataAt + 0x10011, '2');
  WriteBus(PortDataAt + 0x1FFFF, '!');
  for (std::size_t i = 0; i < code.size(); ++i) {
    WriteBus(PortCodeAt + static_cast<uint32_t>(i), code[i]);
  }
  WritePort(0x3C8, 1, 0);
  for (uint8_t value = 1; value <= 6; ++value) WritePort(DacData, 1, value);
  WritePort(0x3C7, 1, 0);
  WritePort(0x1CE, 2, 1);
  WritePort(DispiData, 2, 0x1234);
  WritePort(PciAddress, 4, 0x80001234);
  TakeDebugText();
  x86emu_t emu;
  std::memset(&emu, 0, sizeof emu);
  SetSegment(emu, R_CS_INDEX, PortCodeAt);
  SetSegment(emu, R_DS_INDEX, PortDataAt);
  SetSegment(emu, R_ES_INDEX, PortExtraAt);
  SetSegment(emu, R_SS_INDEX, PortStackAt);
  SetSegment(emu, R_FS_INDEX, FsAt);
  SetSegment(emu, R_GS_INDEX, GsAt);
  emu.x86.R_EFLG = 0x0002;
  return emu;
}

class PortStringCase : public testing::TestWithParam<PortCase> {
 protected:
  void SetUp() override {
    ResetRomBudget();
    OpenRomCall(RomCall::Service);
  }
  void TearDown() override {
    ResetRomBudget();
    ReleaseRomBus();
  }
};

TEST_P(PortStringCase, MovesTheDataAsA386Does) {
  const PortCase& c = GetParam();
  x86emu_t emu = Prepared(c.code);
  emu.x86.R_EDX = c.dx;
  emu.x86.R_ECX = c.ecx;
  emu.x86.R_ESI = c.esi;
  emu.x86.R_EDI = c.edi;
  if (c.down) emu.x86.R_EFLG |= 0x0400;
  InstructionLook look = LookAtInstruction(emu);
  ASSERT_TRUE(look.isPortString);
  EXPECT_EQ(look.portString.length, c.code.size());
  EXPECT_EQ(PerformPortString(emu, look.portString), PortStringEnd::Done);
  EXPECT_EQ(emu.x86.R_ECX, c.ecxAfter);
  EXPECT_EQ(emu.x86.R_ESI, c.esiAfter);
  EXPECT_EQ(emu.x86.R_EDI, c.ediAfter);
  EXPECT_EQ(emu.x86.R_EIP, c.code.size());
  EXPECT_EQ(TakeDebugText(), c.sent);
  for (std::size_t i = 0; i < c.received.size(); ++i) {
    EXPECT_EQ(ReadBus(PortExtraAt + c.receivedAt + static_cast<uint32_t>(i)), c.received[i])
        << "byte " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Outs, PortStringCase,
    testing::Values(
        PortCase{"Outsb", {0x6E}, DebugPort, 3, 0x10, 0x20, false, 3, 0x11, 0x20, "Q"},
        PortCase{"RepOutsb", {0xF3, 0x6E}, DebugPort, 3, 0x10, 0x20, false, 0, 0x13, 0x20, "QRS"},
        PortCase{"RepneIsRep", {0xF2, 0x6E}, DebugPort, 2, 0x10, 0x20, false, 0, 0x12, 0x20, "QR"},
        PortCase{
            "RepOutsbDown", {0xF3, 0x6E}, DebugPort, 3, 0x12, 0x20, true, 0, 0x0F, 0x20, "SRQ"},
        // Words and dwords: SI stepped by their size; the debug port drops
        // them (WordsAndDwordsReachThePortWhole shows their data).
        PortCase{"RepOutsw", {0xF3, 0x6F}, DebugPort, 2, 0x10, 0x20, false, 0, 0x14, 0x20, ""},
        PortCase{
            "RepOutsd", {0x66, 0xF3, 0x6F}, DebugPort, 2, 0x10, 0x20, false, 0, 0x18, 0x20, ""},
        PortCase{"OutswDown", {0x6F}, DebugPort, 1, 0x10, 0x20, true, 1, 0x0E, 0x20, ""},
        PortCase{"RepZeroTimes", {0xF3, 0x6E}, DebugPort, 0, 0x10, 0x20, false, 0, 0x10, 0x20, ""},
        // Every segment an override names.
        PortCase{"DsOverride", {0x3E, 0x6E}, DebugPort, 0, 0x10, 0x20, false, 0, 0x11, 0x20, "Q"},
        PortCase{"EsOverride", {0x26, 0x6E}, DebugPort, 0, 0x10, 0x20, false, 0, 0x11, 0x20, "q"},
        PortCase{"CsOverride",
                 {0x2E, 0xF3, 0x6E},
                 DebugPort,
                 2,
                 0x100,
                 0x20,
                 false,
                 0,
                 0x102,
                 0x20,
                 "XY"},
        PortCase{"SsOverride", {0x36, 0x6E}, DebugPort, 0, 0x10, 0x20, false, 0, 0x11, 0x20, "6"},
        PortCase{"FsOverride", {0x64, 0x6E}, DebugPort, 0, 0x10, 0x20, false, 0, 0x11, 0x20, "f"},
        PortCase{"GsOverride", {0x65, 0x6E}, DebugPort, 0, 0x10, 0x20, false, 0, 0x11, 0x20, "g"},
        // 16-bit addressing: CX counts, SI wraps, the upper halves stay.
        PortCase{"SixteenBitCountKeepsTheUpperHalf",
                 {0xF3, 0x6E},
                 DebugPort,
                 0x00050002,
                 0x10,
                 0x20,
                 false,
                 0x00050000,
                 0x12,
                 0x20,
                 "QR"},
        PortCase{"SixteenBitSiWraps",
                 {0xF3, 0x6E},
                 DebugPort,
                 2,
                 0x0007FFFF,
                 0x20,
                 false,
                 0,
                 0x00070001,
                 0x20,
                 ">A"},
        // 32-bit addressing: ECX counts, ESI steps, with REP and without.
        PortCase{"ThirtyTwoBitRep",
                 {0x67, 0xF3, 0x6E},
                 DebugPort,
                 2,
                 0x10010,
                 0x20,
                 false,
                 0,
                 0x10012,
                 0x20,
                 "32"},
        PortCase{"ThirtyTwoBitWithoutRep",
                 {0x67, 0x6E},
                 DebugPort,
                 7,
                 0x1FFFF,
                 0x20,
                 false,
                 7,
                 0x20000,
                 0x20,
                 "!"}),
    [](const testing::TestParamInfo<PortCase>& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(
    Ins, PortStringCase,
    testing::Values(
        PortCase{"Insb", {0x6C}, DacData, 4, 0x10, 0x10, false, 4, 0x10, 0x11, "", 0x10, {1, 0x72}},
        PortCase{"RepInsb",
                 {0xF3, 0x6C},
                 DacData,
                 4,
                 0x10,
                 0x10,
                 false,
                 0,
                 0x10,
                 0x14,
                 "",
                 0x10,
                 {1, 2, 3, 4}},
        PortCase{"RepInsbDown",
                 {0xF3, 0x6C},
                 DacData,
                 4,
                 0x10,
                 0x13,
                 true,
                 0,
                 0x10,
                 0x0F,
                 "",
                 0x10,
                 {4, 3, 2, 1}},
        PortCase{"RepInsw",
                 {0xF3, 0x6D},
                 DispiData,
                 2,
                 0x10,
                 0x10,
                 false,
                 0,
                 0x10,
                 0x14,
                 "",
                 0x10,
                 {0x34, 0x12, 0x34, 0x12, 0x75}},
        PortCase{"Insd",
                 {0x66, 0x6D},
                 PciAddress,
                 1,
                 0x10,
                 0x10,
                 false,
                 1,
                 0x10,
                 0x14,
                 "",
                 0x10,
                 {0x34, 0x12, 0x00, 0x80, 0x75}},
        // An override does not move INS's destination from ES.
        PortCase{"OverrideIgnored",
                 {0x2E, 0x6C},
                 DacData,
                 1,
                 0x10,
                 0x10,
                 false,
                 1,
                 0x10,
                 0x11,
                 "",
                 0x10,
                 {1, 0x72}},
        PortCase{"ThirtyTwoBitRep",
                 {0x67, 0xF3, 0x6C},
                 DacData,
                 2,
                 0x10,
                 0x10010,
                 false,
                 0,
                 0x10,
                 0x10012,
                 "",
                 0x10010,
                 {1, 2}}),
    [](const testing::TestParamInfo<PortCase>& info) { return info.param.name; });

// Each word and dword reaches the port whole, in the order DF gives: the
// CRTC's index and value in one word, the PCI address in one dword.
TEST(PortString, WordsAndDwordsReachThePortWhole) {
  struct Case {
    std::vector<uint8_t> code;
    uint16_t dx;
    uint32_t esi;
    bool down;
  };
  // At DS:80h two words for the CRTC: start address high (0Ch) = 11h, then
  // 22h; at DS:90h two PCI addresses, the second 80001238h.
  const std::vector<uint8_t> table = {0x0C, 0x11, 0x0C, 0x22};
  const std::vector<uint8_t> addresses = {0x10, 0x00, 0x00, 0x80, 0x38, 0x12, 0x00, 0x80};
  for (bool down : {false, true}) {
    SCOPED_TRACE(down ? "down" : "up");
    ResetRomBudget();
    OpenRomCall(RomCall::Service);
    x86emu_t emu = Prepared({0xF3, 0x6F});
    for (std::size_t i = 0; i < table.size(); ++i) WriteBus(PortDataAt + 0x80 + i, table[i]);
    emu.x86.R_EDX = 0x3D4;
    emu.x86.R_ECX = 2;
    emu.x86.R_ESI = down ? 0x82 : 0x80;
    if (down) emu.x86.R_EFLG |= 0x0400;
    EXPECT_EQ(PerformPortString(emu, LookAtInstruction(emu).portString), PortStringEnd::Done);
    EXPECT_EQ(emu.x86.R_ESI, down ? 0x7Eu : 0x84u);
    WritePort(0x3D4, 1, 0x0C);
    EXPECT_EQ(ReadPort(0x3D5, 1), down ? 0x11u : 0x22u);

    emu = Prepared({0x66, 0xF3, 0x6F});
    for (std::size_t i = 0; i < addresses.size(); ++i)
      WriteBus(PortDataAt + 0x90 + i, addresses[i]);
    emu.x86.R_EDX = PciAddress;
    emu.x86.R_ECX = 2;
    emu.x86.R_ESI = down ? 0x94 : 0x90;
    if (down) emu.x86.R_EFLG |= 0x0400;
    EXPECT_EQ(PerformPortString(emu, LookAtInstruction(emu).portString), PortStringEnd::Done);
    EXPECT_EQ(emu.x86.R_ESI, down ? 0x8Cu : 0x98u);
    EXPECT_EQ(ReadPort(PciAddress, 4), down ? 0x80000010u : 0x80001238u);
  }
  ResetRomBudget();
  ReleaseRomBus();
}

// Stopped between two repetitions, the instruction is where it was and the
// registers say how far it got, as a 386 interrupted in a REP leaves them;
// an access beyond a segment's limit moves nothing.
TEST(PortString, StopsAtTheBudgetAndTheSegmentLimit) {
  ResetRomBudget();
  OpenRomCall(RomCall::Service);
  x86emu_t emu = Prepared({0xF3, 0x6E});
  emu.x86.R_EDX = DebugPort;
  emu.x86.R_ECX = 100;
  emu.x86.R_ESI = 0x10;
  // Eight steps left: the instruction's two bytes and three repetitions
  // of two steps each, and a fourth passes the budget, as an instruction of
  // the emulator's own passes it with its last access.
  ChargeRomSteps(RomStepsLeft() - 8);
  InstructionLook look = LookAtInstruction(emu);
  EXPECT_EQ(PerformPortString(emu, look.portString), PortStringEnd::BudgetSpent);
  EXPECT_EQ(emu.x86.R_ECX, 96u);
  EXPECT_EQ(emu.x86.R_ESI, 0x14u);
  EXPECT_EQ(emu.x86.R_EIP, 0u);
  EXPECT_EQ(TakeDebugText(), "QRST");
  ResetRomBudget();

  OpenRomCall(RomCall::Service);
  for (const std::vector<uint8_t>& code : {std::vector<uint8_t>{0x67, 0x6E}, {0x6F}}) {
    emu = Prepared(code);
    emu.x86.seg[R_DS_INDEX].limit = 0xFFFF;
    emu.x86.R_EDX = DebugPort;
    emu.x86.R_ESI = code.size() == 2 ? 0x10000 : 0xFFFF;
    look = LookAtInstruction(emu);
    EXPECT_EQ(PerformPortString(emu, look.portString), PortStringEnd::GeneralProtection);
    EXPECT_EQ(emu.x86.R_ESI, code.size() == 2 ? 0x10000u : 0xFFFFu);
    EXPECT_EQ(emu.x86.R_EIP, 0u);
    EXPECT_EQ(TakeDebugText(), "");
  }
  ResetRomBudget();
  ReleaseRomBus();
}

}  // namespace
}  // namespace pcsim
