// The ROM machine: image checks, the ROM stopped when it misbehaves, the
// ports reaching the emulated adapter, and the two real ROMs' answers and
// pixels as their own documentation and debug output describe them.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "host_test_support.h"
#include "platform/host/base/keys_taken.h"
#include "platform/host/base/trace_switch.h"
#include "platform/host/hardware/adapter.h"
#include "platform/host/hardware/dispi.h"
#include "platform/host/hardware/display.h"
#include "platform/host/hardware/rom_bus.h"
#include "platform/host/hardware/vga_registers.h"
#include "platform/host/rom/rom_budget.h"
#include "platform/host/rom/rom_image.h"
#include "support/case_names.h"
#include "support/handmade_rom.h"

namespace pcsim {
namespace {

using handmade_rom::Image;
using handmade_rom::TemporaryFile;

std::string StartFault(const std::string& path) {
  try {
    StartRomMachine(path);
  } catch (const std::runtime_error& fault) {
    return fault.what();
  }
  return "";
}

std::string ImageFault(const std::vector<uint8_t>& bytes) {
  try {
    CheckedRomImage(bytes, "test.bin");
  } catch (const std::runtime_error& fault) {
    return fault.what();
  }
  return "";
}

TEST(RomImage, RefusesWhatASystemBiosWouldNotRun) {
  std::vector<uint8_t> good = Image(handmade_rom::HooksVideo, handmade_rom::Answers);
  std::vector<uint8_t> noSignature = good;
  noSignature[1] = 0xAB;
  std::vector<uint8_t> sizeZero = good;
  sizeZero[2] = 0;
  std::vector<uint8_t> sizeTooLarge = good;
  sizeTooLarge[2] = 2;
  std::vector<uint8_t> badSum = good;
  badSum[100] ^= 1;
  std::vector<uint8_t> signatureOnly = {0x55, 0xAA};
  std::vector<uint8_t> oneByte = {0x55};
  std::vector<uint8_t> tooBig = good;
  tooBig.resize(LargestRomImage + 1);
  struct Case {
    const std::vector<uint8_t>& bytes;
    const char* fault;
  };
  for (const Case& c : {
           Case{{}, "video ROM test.bin: the file is empty"},
           // A signature without its size byte is too short, not unsigned.
           Case{signatureOnly,
                "video ROM test.bin: the file has only 2 bytes, too few for an option ROM's "
                "signature and size byte"},
           Case{oneByte,
                "video ROM test.bin: the file has only 1 byte, too few for an option ROM's "
                "signature and size byte"},
           Case{noSignature,
                "video ROM test.bin: not an option ROM (no 55AAh signature at its start)"},
           Case{sizeZero, "video ROM test.bin: its size byte is 0"},
           Case{sizeTooLarge,
                "video ROM test.bin: its size byte declares 1024 bytes, but the file has only 512"},
           Case{badSum,
                "video ROM test.bin: its checksum is wrong (the bytes sum to 01h, not 00h)"},
           Case{tooBig, "video ROM test.bin: the file is larger than the 128 KiB option ROM area"},
       }) {
    EXPECT_EQ(ImageFault(c.bytes), c.fault);
  }
  EXPECT_EQ(ImageFault(good), "");
  // Padding after the declared blocks is not loaded.
  std::vector<uint8_t> padded = good;
  padded.resize(2048, 0xEE);
  EXPECT_EQ(CheckedRomImage(padded, "padded.bin"), good);
}

TEST(RomImage, NamesAFileThatCannotBeRead) {
  EXPECT_EQ(StartFault("/nonexistent/vga.bin"),
            "video ROM /nonexistent/vga.bin: cannot be read (No such file or directory)");
  EXPECT_EQ(StartFault("/"), "video ROM /: cannot be read (Is a directory)");
  EXPECT_EQ(StartFault(""), "video ROM \"\": no file named (write rom:FILE)");
}

TEST(RomMachine, RefusesAnInitialisationThatDoesNotComeUp) {
  TemporaryFile spins(Image(handmade_rom::Spins, handmade_rom::Answers));
  std::string fault = StartFault(spins.Path());
  EXPECT_EQ(fault.rfind("video ROM " + spins.Path() +
                            ": its initialisation (C000:0003) stopped: did not return "
                            "within 10000000 steps, at C000:000",
                        0),
            0u)
      << fault;
  TemporaryFile hooksNothing(Image(handmade_rom::ReturnsAtOnce, handmade_rom::Answers));
  EXPECT_EQ(
      StartFault(hooksNothing.Path()),
      "video ROM " + hooksNothing.Path() + ": its initialisation installed no INT 10h handler");
}

std::string CallFault(const std::vector<uint8_t>& handler) {
  TemporaryFile rom(Image(handmade_rom::HooksVideoPastTheBootMode(), handler));
  StartRomMachine(rom.Path());
  RegisterSet in;
  RegisterSet out;
  in.ax = 0x4F00;
  RunEnd end = RunToEnd(RaiseInterrupt, 0x10, in, out);
  return end.way == RunEnd::Stopped ? end.stop : "";
}

TEST(RomMachine, StopsARomThatDoesNotReturnNamingTheCallAndTheAddress) {
  const std::string call = "the video ROM stopped in INT 10h AX=4F00h: ";
  EXPECT_EQ(CallFault(handmade_rom::Loops),
            call + "loops on one instruction for ever, at C000:0040");
  EXPECT_EQ(CallFault(handmade_rom::Halts), call + "halted the processor, at C000:0041");
  EXPECT_EQ(CallFault(handmade_rom::DividesByZero), call + "a divide error at C000:0042");
  EXPECT_EQ(CallFault(handmade_rom::InvalidOpcode), call + "an invalid opcode at C000:0040");
  std::string spun = CallFault(handmade_rom::Spins);
  EXPECT_EQ(spun.rfind(call + "did not return within 10000000 steps, at C000:004", 0), 0u) << spun;
  EXPECT_EQ(CallFault(handmade_rom::Answers), "");
}

// Prefixes the emulator would read otherwise than a 386 are refused; a
// port string the machine runs itself stops where the budget ends, in the
// middle of its repetitions.
TEST(RomMachine, RefusesMisreadPrefixesAndStopsAPortStringAtTheBudget) {
  const std::string call = "the video ROM stopped in INT 10h AX=4F00h: ";
  EXPECT_EQ(CallFault({0x66, 0x66, 0xAB, 0xCF}),  // o32 o32 stosd; iret
            call +
                "an operand-size or address-size prefix given twice, which the emulator "
                "would misread, at C000:0040");
  EXPECT_EQ(CallFault({0x67, 0xF3, 0x67, 0xAC, 0xCF}),  // a32 rep a32 lodsb; iret
            call +
                "an operand-size or address-size prefix given twice, which the emulator "
                "would misread, at C000:0040");
  EXPECT_EQ(CallFault({0xF3, 0xF2, 0xA6, 0xCF}),  // repe repne cmpsb; iret
            call +
                "a string comparison with both repeat prefixes, which the emulator would "
                "misread, at C000:0040");
  // Both repeat prefixes mean the same to MOVS.
  EXPECT_EQ(CallFault({0xF3, 0xF2, 0xA4, 0xCF}), "");
  // mov ecx,6000000; a32 rep outsb: within the steps left, but two steps
  // a repetition spend the call's budget before its end.
  std::string fault = CallFault({0x66, 0xB9, 0x80, 0x8D, 0x5B, 0x00, 0x67, 0xF3, 0x6E, 0xCF});
  EXPECT_EQ(fault, call + "did not return within 10000000 steps, at C000:0046");
}

// The firmware configuration's DMA is charged to the ROM by the byte: a
// handler that asks for 64K transfers in a loop ends at the call's budget
// after a few hundred of them, not after millions.
TEST(RomMachine, ChargesFirmwareConfigurationTransfers) {
  // Sets up an access block at 0000:0600 (64K to 0000:1000), then for ever
  // writes the read request into it and its address to the DMA port.
  const std::vector<uint8_t> transfersForEver = {
      0x31, 0xC0, 0x8E, 0xD8, 0xC7, 0x06, 0x04, 0x06, 0x00, 0x01, 0xC7, 0x06, 0x06,
      0x06, 0x00, 0x00, 0xC7, 0x06, 0x08, 0x06, 0x00, 0x00, 0xC7, 0x06, 0x0A, 0x06,
      0x00, 0x00, 0xC7, 0x06, 0x0C, 0x06, 0x00, 0x00, 0xC7, 0x06, 0x0E, 0x06, 0x10,
      0x00, 0xBA, 0x18, 0x05, 0xC7, 0x06, 0x00, 0x06, 0x00, 0x00, 0xC7, 0x06, 0x02,
      0x06, 0x00, 0x02, 0x66, 0xB8, 0x00, 0x00, 0x06, 0x00, 0x66, 0xEF, 0xEB, 0xEA};
  std::string fault = CallFault(transfersForEver);
  EXPECT_EQ(
      fault.rfind("the video ROM stopped in INT 10h AX=4F00h: did not return within 10000000 steps",
                  0),
      0u)
      << fault;
}

// The run's budget counts what each service costs beyond its free steps,
// no mode set, and starts afresh at each key; a call's own budget is its
// kind's.
TEST(RomBudget, ChargesTheRunOnlyBeyondWhatOrdinaryCallsCost) {
  ResetRomBudget();
  // Ordinary services (a pixel write, 11,400 steps) never spend it.
  for (int call = 0; call < 20000; ++call) {
    OpenRomCall(RomCall::Service);
    ChargeRomSteps(11400);
    EXPECT_EQ(RomBudgetState(), RomBudget::Left);
    CloseRomCall();
  }
  // Nor do mode sets, each within its own budget.
  for (int call = 0; call < 5; ++call) {
    OpenRomCall(RomCall::ModeSet);
    ChargeRomSteps(ModeSetStepBudget);
    EXPECT_EQ(RomBudgetState(), RomBudget::Left);
    ChargeRomSteps(1);
    EXPECT_EQ(RomBudgetState(), RomBudget::CallSpent);
    EXPECT_EQ(RomBudgetFault(RomBudget::CallSpent), "did not return within 120000000 steps, at ");
    CloseRomCall();
  }
  // A service just under its call's budget: the run's is spent in the
  // eleventh, stopped where the run's budget ends.
  for (int call = 1; call <= 10; ++call) {
    OpenRomCall(RomCall::Service);
    ChargeRomSteps(CallStepBudget - 1);
    EXPECT_EQ(RomBudgetState(), RomBudget::Left);
    CloseRomCall();
  }
  OpenRomCall(RomCall::Service);
  uint64_t left = RomStepsLeft();
  EXPECT_EQ(left, RunStepBudget - 10 * (CallStepBudget - 1 - FreeCallSteps) + FreeCallSteps);
  ChargeRomSteps(left);
  EXPECT_EQ(RomBudgetState(), RomBudget::Left);
  ChargeRomSteps(1);
  EXPECT_EQ(RomBudgetState(), RomBudget::RunSpent);
  EXPECT_EQ(RomBudgetFault(RomBudget::RunSpent),
            "the 100000000 steps in the video ROM allowed between two keys are spent, at ");
  CloseRomCall();
  // A key: the next call begins with the whole run's budget again.
  RestartRomRunBudget();
  OpenRomCall(RomCall::Service);
  EXPECT_EQ(RomBudgetState(), RomBudget::Left);
  EXPECT_EQ(RomStepsLeft(), CallStepBudget);
  CloseRomCall();
  // The initialisation has no free steps.
  OpenRomCall(RomCall::Initialisation);
  ChargeRomSteps(RunStepBudget / 2);
  CloseRomCall();
  OpenRomCall(RomCall::Service);
  EXPECT_EQ(RomStepsLeft(), CallStepBudget);
  ChargeRomSteps(FreeCallSteps + RunStepBudget / 2 + 1);
  EXPECT_EQ(RomBudgetState(), RomBudget::RunSpent);
  ResetRomBudget();
}

TEST(RomMachine, PortsReachTheEmulatedAdapter) {
  TemporaryFile rom(Image(handmade_rom::HooksVideo, handmade_rom::EchoesDisplayId));
  StartRomMachine(rom.Path());
  RegisterSet in;
  in.ax = 0x1234;
  EXPECT_EQ(Raise(0x10, in).ax, 0xB0C2);
  // Another machine removes the ROM: the profile's BIOS answers again.
  StartBuiltinMachine("vga");
  EXPECT_EQ(Raise(0x10, in).ax, 0x1234);
}

// The trace lines of a call go where the simulated PC's other lines go, and
// the ROM's debug text is escaped there: an escape sequence it prints never
// reaches the terminal.
TEST(RomMachine, TracesTheCallsPortsAndEscapedDebugText) {
  // mov dx,402h; then ESC [ J and a line feed, a byte at a time; iret
  const std::vector<uint8_t> printsEscape = {0xBA, 0x02, 0x04, 0xB0, 0x1B, 0xEE, 0xB0, 0x5B,
                                             0xEE, 0xB0, 0x4A, 0xEE, 0xB0, 0x0A, 0xEE, 0xCF};
  std::string trace = TracedVideoCall(Image(handmade_rom::HooksVideo, printsEscape), 0x4F00);
  EXPECT_EQ(trace.rfind("pcsim: rom INT 10h AX=4F00h: ports 0402(in 0, out 4)\n"
                        "pcsim: rom debug: \\u001b[J\n"
                        "pcsim: INT 10 AX=4F00 ",
                        0),
            0u)
      << trace;
}

// A handler's table in its own segment reaches the ports through OUTS
// whatever ES holds: the display interface's registers as index and value
// pairs, and the sequencer's as words of index and value with REP OUTSW.
TEST(RomMachine, StringPortInstructionsSendTheTablesData) {
  std::vector<uint8_t> programsFromATable = {0x0E, 0x1F,         // push cs; pop ds
                                             0xBE, 0x60, 0x00,   // mov si,0060h
                                             0xB9, 0x04, 0x00,   // mov cx,4
                                             0xBA, 0xCE, 0x01,   // mov dx,01CEh
                                             0x6F, 0x42, 0x6F,   // outsw; inc dx; outsw
                                             0xE2, 0xF8,         // loop back to mov dx
                                             0xBA, 0xC4, 0x03,   // mov dx,03C4h
                                             0xB9, 0x02, 0x00,   // mov cx,2
                                             0xF3, 0x6F, 0xCF};  // rep outsw; iret
  programsFromATable.resize(0x20, 0x90);
  // XRES 640, YRES 480, BPP 8, ENABLE with the frame buffer; the map mask
  // 0Fh and the memory mode 0Eh.
  for (uint8_t byte : {0x01, 0x00, 0x80, 0x02, 0x02, 0x00, 0xE0, 0x01, 0x03, 0x00,
                       0x08, 0x00, 0x04, 0x00, 0x41, 0x00, 0x02, 0x0F, 0x04, 0x0E}) {
    programsFromATable.push_back(byte);
  }
  TemporaryFile rom(Image(handmade_rom::HooksVideoPastTheBootMode(), programsFromATable));
  StartRomMachine(rom.Path());
  RegisterSet in;
  in.ax = 0x4F02;
  in.es = 0x2000;
  Raise(0x10, in);
  const Dispi& dispi = DisplayInterface();
  EXPECT_TRUE(dispi.Enabled());
  DispiFrame frame = dispi.Frame();
  EXPECT_EQ(frame.width, 640);
  EXPECT_EQ(frame.height, 480);
  EXPECT_EQ(frame.bitsPerPixel, 8);
  for (uint8_t index : {2, 4}) {
    WritePort(0x3C4, 1, index);
    EXPECT_EQ(ReadPort(0x3C5, 1), index == 2 ? 0x0F : 0x0E) << int{index};
  }
}

// The trace shows what OUTS sends to the debug port: "XY" and "Z" a byte at
// a time from the ROM's own table; the word between them is dropped, as
// QEMU's debug console drops it, and SI steps over it.
TEST(RomMachine, TracesTheDebugTextOfStringPortInstructions) {
  std::vector<uint8_t> printsATable = {0x0E, 0x1F,         // push cs; pop ds
                                       0xBE, 0x60, 0x00,   // mov si,0060h
                                       0xBA, 0x02, 0x04,   // mov dx,0402h
                                       0xB9, 0x03, 0x00,   // mov cx,3
                                       0xF3, 0x6E,         // rep outsb: "XY\n"
                                       0x6F,               // outsw: "ab"
                                       0xB1, 0x02,         // mov cl,2
                                       0xF3, 0x6E, 0xCF};  // rep outsb: "Z\n"; iret
  printsATable.resize(0x20, 0x90);
  for (uint8_t byte : {'X', 'Y', '\n', 'a', 'b', 'Z', '\n'}) printsATable.push_back(byte);
  std::string trace = TracedVideoCall(Image(handmade_rom::HooksVideo, printsATable), 0x4F00);
  EXPECT_EQ(trace.rfind("pcsim: rom INT 10h AX=4F00h: ports 0402(in 0, out 6)\n"
                        "pcsim: rom debug: XY\n"
                        "pcsim: rom debug: Z\n"
                        "pcsim: INT 10 AX=4F00 ",
                        0),
            0u)
      << trace;
}

// The adapter from the ROM's PCI data: QEMU's ati-vga is a Rage 128 Pro
// (1002:5046) unless made an rv100 (1002:5159), and writes its own ID into
// the ROM it loads; both are the same ATI registers.
TEST(RomBus, ChoosesTheAdapterByThePciData) {
  auto withPciData = [](uint16_t vendor, uint16_t device) {
    std::vector<uint8_t> image = Image(handmade_rom::HooksVideo, handmade_rom::Answers);
    const uint8_t data[] = {'P',
                            'C',
                            'I',
                            'R',
                            static_cast<uint8_t>(vendor),
                            static_cast<uint8_t>(vendor >> 8),
                            static_cast<uint8_t>(device),
                            static_cast<uint8_t>(device >> 8)};
    std::copy(std::begin(data), std::end(data), image.begin() + 0x1C0);
    image[0x18] = 0xC0;
    image[0x19] = 0x01;
    return image;
  };
  struct Case {
    uint16_t device;
    const char* model;
    uint32_t identity;
  };
  for (const Case& c : {Case{0x5159, "ati-vga", 0x51591002}, Case{0x5046, "ati-vga", 0x50461002},
                        Case{0x5047, nullptr, 0}}) {
    SCOPED_TRACE(c.device);
    AdapterChoice choice = ChooseAdapter(withPciData(0x1002, c.device));
    if (c.model == nullptr) {
      EXPECT_EQ(choice.model, nullptr);
      continue;
    }
    ASSERT_NE(choice.model, nullptr);
    EXPECT_STREQ(choice.model->device, c.model);
    EXPECT_TRUE(choice.model->ati);
    EXPECT_EQ(choice.header.dwords[0], c.identity);
  }
}

// What the display copies after a call: the blocks written, and what the
// adapter cleared, never the whole of video memory.
TEST(RomBus, TellsTheVideoMemoryWrittenInBlocks) {
  // A ROM without PCI data: QEMU's ISA VGA.
  AdapterChoice adapter = ChooseAdapter(Image(handmade_rom::HooksVideo, handmade_rom::Answers));
  ASSERT_NE(adapter.model, nullptr);
  ResetRomBus(*adapter.model, adapter.header);
  const uint32_t memory = adapter.model->videoMemoryBytes;
  auto dispi = [](uint16_t index, uint16_t value) {
    WritePort(DispiIndexPort, 2, index);
    WritePort(DispiDataPort, 2, value);
  };
  dispi(1, 640);
  dispi(2, 480);
  dispi(3, 8);
  dispi(4, 0x81);  // enabled, memory kept
  WriteBus(0xA0000, 1);
  WriteBus(0xA0000 + 300, 2);  // the next block: one range with the first
  dispi(5, static_cast<uint16_t>(memory / 0x10000 - 1));  // the last bank
  WriteBus(0xAFFFF, 3);
  std::vector<VideoMemoryRange> written = TakeWrittenVideoMemory();
  ASSERT_EQ(written.size(), 2u);
  EXPECT_EQ(written[0].first, 0u);
  EXPECT_EQ(written[0].end, 512u);
  EXPECT_EQ(written[1].first, memory - 256);
  EXPECT_EQ(written[1].end, memory);
  EXPECT_TRUE(TakeWrittenVideoMemory().empty());
  // Enabled again with the frame cleared: one range from the start, what is
  // written inside it included.
  dispi(4, 0x00);
  dispi(4, 0x01);
  dispi(5, 0);
  WriteBus(0xA0000 + 10, 4);
  dispi(5, 5);
  WriteBus(0xA0000, 5);
  written = TakeWrittenVideoMemory();
  ASSERT_EQ(written.size(), 2u);
  EXPECT_EQ(written[0].first, 0u);
  EXPECT_EQ(written[0].end, 640u * 480u);
  EXPECT_EQ(written[1].first, 5u << 16);
  EXPECT_EQ(written[1].end, (5u << 16) + 256);
  ReleaseRomBus();
}

// The display interface on its own: the registers a video BIOS probes.
TEST(Dispi, AnswersTheProbesOfAVideoBios) {
  Dispi dispi;
  dispi.Reset(16u << 20);
  uint32_t clear = 0;
  auto write = [&](uint16_t index, uint16_t value) {
    dispi.WriteIndex(index);
    return dispi.WriteData(value, clear);
  };
  auto read = [&](uint16_t index) {
    dispi.WriteIndex(index);
    return dispi.ReadData();
  };
  write(0, 0xB0C0);
  EXPECT_EQ(read(0), 0xB0C0);
  write(0, 0x1234);  // not an interface version: kept as it was
  EXPECT_EQ(read(0), 0xB0C0);
  EXPECT_EQ(read(0xA), 256);  // 16 MiB in 64K blocks
  write(4, 0x02);             // the capabilities bit: the maxima read back
  EXPECT_EQ(read(1), 16000);
  EXPECT_EQ(read(2), 12000);
  EXPECT_EQ(read(3), 32);
  write(4, 0x00);
  write(1, 1024);
  write(2, 768);
  write(3, 8);
  EXPECT_EQ(read(1), 1024);
  EXPECT_TRUE(write(4, 0x41));  // enabled with the frame buffer: cleared
  EXPECT_EQ(clear, 1024u * 768u);
  EXPECT_TRUE(dispi.Enabled());
  EXPECT_EQ(read(6), 1024);  // the virtual width follows the mode
  write(5, 3);
  EXPECT_EQ(dispi.BankOffset(), 3u << 16);
  write(4, 0x00);
  EXPECT_FALSE(write(4, 0xC1));  // the no-clear bit keeps memory
  DispiFrame frame = dispi.Frame();
  EXPECT_EQ(frame.width, 1024);
  EXPECT_EQ(frame.height, 768);
  EXPECT_EQ(frame.pitch, 1024u);
  EXPECT_EQ(dispi.BankOffset(), 0u);
}

// The CL-GD5446's extension registers, as the Cirrus ROMs probe and use
// them: the unlock key, the chip's identity, its memory, and the A0000h
// window's banks.
TEST(CirrusRegisters, UnlockIdentityMemoryAndWindow) {
  VgaRegisters vga;
  vga.Reset(true);
  auto write = [&](uint16_t port, uint8_t index, uint8_t value) {
    vga.Write(port, index);
    vga.Write(static_cast<uint16_t>(port + 1), value);
  };
  auto read = [&](uint16_t port, uint8_t index) {
    vga.Write(port, index);
    return vga.Read(static_cast<uint16_t>(port + 1));
  };
  EXPECT_EQ(read(0x3C4, 0x06), 0x0F);  // locked
  write(0x3C4, 0x06, 0x92);            // the key, with bits the chip ignores
  EXPECT_EQ(read(0x3C4, 0x06), 0x12);
  write(0x3C4, 0x06, 0x00);
  EXPECT_EQ(read(0x3C4, 0x06), 0x0F);
  write(0x3D4, 0x27, 0x00);  // the identity cannot be written
  EXPECT_EQ(read(0x3D4, 0x27), 0xB8);
  EXPECT_EQ(read(0x3C4, 0x0F), 0x98);  // 4 MB
  uint32_t offset = 0;
  EXPECT_FALSE(vga.CirrusWindow(0x10, offset));  // standard VGA mode: no window
  write(0x3C4, 0x07, 0x01);
  write(0x3CE, 0x09, 3);
  ASSERT_TRUE(vga.CirrusWindow(0x10, offset));
  EXPECT_EQ(offset, 3u * 4096 + 0x10);  // 4K steps
  write(0x3CE, 0x0B, 0x20);
  ASSERT_TRUE(vga.CirrusWindow(0x10, offset));
  EXPECT_EQ(offset, 3u * 16384 + 0x10);  // 16K steps
  write(0x3CE, 0x0B, 0x21);              // two windows: A8000h uses the second bank
  write(0x3CE, 0x0A, 5);
  ASSERT_TRUE(vga.CirrusWindow(0x8010, offset));
  EXPECT_EQ(offset, 5u * 16384 + 0x10);
  VgaRegisters plain;
  plain.Reset(false);
  plain.Write(0x3C4, 0x06);
  plain.Write(0x3C5, 0x92);
  EXPECT_EQ(plain.Read(0x3C5), 0x92);
  EXPECT_FALSE(plain.CirrusWindow(0, offset));
}

// The real ROMs. The texts, versions and attributes are those the ROMs'
// documentation and own trace name.
struct RealRom {
  const char* path;
  uint16_t version;
  const char* oem;
  const char* vendor;
  const char* product;
  const char* revision;
  std::size_t listLength;
  uint16_t attributes8Bit;  // mode 101h
};

const RealRom SeaBios{ZT_SEABIOS_VGA_ROM,
                      0x0300,
                      "SeaBIOS VBE(C) 2011",
                      "SeaBIOS Developers",
                      "SeaBIOS VBE Adapter",
                      "Rev. 1",
                      93,
                      0x00BB};
const RealRom LgplVgaBios{ZT_LGPL_VGA_ROM,
                          0x0200,
                          "Bochs VBE (C) 2002-2021 http://savannah.nongnu.org/projects/vgabios/",
                          "LGPL VGABIOS Developers",
                          "Bochs VBE Adapter",
                          "$Id: vbe.c 292 2021-06-03 12:24:22Z vruppert $",
                          67,
                          0x00BF};

constexpr uint16_t CallerBlock = 0x2000;

std::string TextAt(uint32_t pointerAt) {
  std::string text;
  uint32_t at = Linear(WordAt(pointerAt + 2), WordAt(pointerAt));
  while (MemoryByte(at) != 0 && text.size() < 256) text += static_cast<char>(MemoryByte(at++));
  return text;
}

RegisterSet RomModeInformation(uint16_t mode) {
  RegisterSet in;
  in.ax = 0x4F01;
  in.cx = mode;
  in.es = CallerBlock;
  return Raise(0x10, in);
}

class RealRomAnswers : public testing::TestWithParam<RealRom> {};

TEST_P(RealRomAnswers, ControllerBlockWithTheListInTheCallersBlock) {
  const RealRom& rom = GetParam();
  StartRomMachine(rom.path);
  SetBytes(Linear(CallerBlock, 0), TextBytes("VBE2"));
  RegisterSet in;
  in.ax = 0x4F00;
  in.es = CallerBlock;
  EXPECT_EQ(Raise(0x10, in).ax, 0x004F);
  uint32_t block = Linear(CallerBlock, 0);
  EXPECT_EQ(Bytes(block, 4), TextBytes("VESA"));
  EXPECT_EQ(WordAt(block + 4), rom.version);
  EXPECT_EQ(WordAt(block + 0x12), 256);  // 16 MiB, as the display interface says
  EXPECT_EQ(TextAt(block + 0x06), rom.oem);
  EXPECT_EQ(TextAt(block + 0x16), rom.vendor);
  EXPECT_EQ(TextAt(block + 0x1A), rom.product);
  EXPECT_EQ(TextAt(block + 0x1E), rom.revision);
  EXPECT_EQ(WordAt(block + 0x08), 0xC000);  // the texts stay in the ROM's segment
  EXPECT_EQ(WordAt(block + 0x10), CallerBlock);
  EXPECT_EQ(WordAt(block + 0x0E), 0x22);
  std::size_t length = 0;
  while (WordAt(block + 0x22 + 2 * length) != 0xFFFF && length < 256) ++length;
  EXPECT_EQ(length, rom.listLength);
  EXPECT_EQ(WordAt(block + 0x22), 0x100);
}

TEST_P(RealRomAnswers, ModeInformation) {
  const RealRom& rom = GetParam();
  StartRomMachine(rom.path);
  struct Mode {
    uint16_t mode, attributes, pitch, x, y;
    uint8_t bpp, model;
  };
  for (const Mode& m : {Mode{0x101, rom.attributes8Bit, 640, 640, 480, 8, 4},
                        Mode{0x105, rom.attributes8Bit, 1024, 1024, 768, 8, 4},
                        Mode{0x112, 0x00BB, 1920, 640, 480, 24, 6}}) {
    SCOPED_TRACE(m.mode);
    EXPECT_EQ(RomModeInformation(m.mode).ax, 0x004F);
    uint32_t info = Linear(CallerBlock, 0);
    EXPECT_EQ(WordAt(info), m.attributes);
    EXPECT_EQ(WordAt(info + 0x10), m.pitch);
    EXPECT_EQ(WordAt(info + 0x12), m.x);
    EXPECT_EQ(WordAt(info + 0x14), m.y);
    EXPECT_EQ(MemoryByte(info + 0x19), m.bpp);
    EXPECT_EQ(MemoryByte(info + 0x1B), m.model);
  }
}

INSTANTIATE_TEST_SUITE_P(Roms, RealRomAnswers, testing::Values(SeaBios, LgplVgaBios),
                         [](const testing::TestParamInfo<RealRom>& info) {
                           return case_names::Words(info.param.vendor);
                         });

void SetRomMode(uint16_t mode) {
  RegisterSet in;
  in.ax = 0x4F02;
  in.bx = mode;
  EXPECT_EQ(Raise(0x10, in).ax, 0x004F);
}

void PlotWhite(uint16_t x, uint16_t y) {
  RegisterSet in;
  in.ax = 0x0C0F;
  in.cx = x;
  in.dx = y;
  Raise(0x10, in);
}

TEST(RealRomDisplay, SeaBiosWritesPixelsThroughTheWindowWithoutBanking) {
  StartRomMachine(ZT_SEABIOS_VGA_ROM);
  EXPECT_FALSE(DisplayIsGraphics());
  SetRomMode(0x101);
  EXPECT_EQ(DisplayReport(), "mode 0101 640x480x8");
  PlotWhite(5, 7);
  EXPECT_EQ(Pixel(5, 7), 15);
  // Beyond the first 64K the window offset is cut to 16 bits:
  // 479 * 640 + 639 = 307199, and 307199 mod 65536 = 45055 = 70 * 640 + 255.
  PlotWhite(639, 479);
  EXPECT_EQ(Pixel(639, 479), 0);
  EXPECT_EQ(Pixel(255, 70), 15);
  EXPECT_EQ(LitPixelCount(), 2u);
  // A mode set clears the screen; 100 * 1024 mod 65536 = 36 * 1024.
  SetRomMode(0x105);
  EXPECT_EQ(DisplayReport(), "mode 0105 1024x768x8");
  EXPECT_EQ(LitPixelCount(), 0u);
  PlotWhite(0, 100);
  EXPECT_EQ(Pixel(0, 36), 15);
  // Direct colour goes through the block move, to the right place, and
  // colour 15 is the palette's white, not the raw value 0Fh (what the
  // built-in models' "palette" pixel write does too).
  SetRomMode(0x112);
  EXPECT_EQ(DisplayReport(), "mode 0112 640x480x24");
  PlotWhite(639, 479);
  EXPECT_EQ(Pixel(639, 479), 0xFFFFFFu);
  EXPECT_EQ(LitPixelCount(), 1u);
  SetRomMode(0x0003);
  EXPECT_EQ(DisplayReport(), "text 80x25");
}

// The Cirrus and ATI builds set their modes through the chip's own
// registers: the display follows those (the hidden DAC telling 15 from 16
// bits on the Cirrus), and pixels land where the mode puts them.
TEST(RealRomDisplay, CirrusAndAtiModesShowFromTheirRegisters) {
  StartRomMachine("/usr/share/seabios/vgabios-cirrus.bin");
  SetRomMode(0x101);
  EXPECT_EQ(DisplayReport(), "mode 0101 640x480x8");
  PlotWhite(5, 7);
  EXPECT_EQ(Pixel(5, 7), 15);
  EXPECT_EQ(LitPixelCount(), 1u);
  SetRomMode(0x110);
  EXPECT_EQ(DisplayReport(), "mode 0110 640x480x15");
  SetRomMode(0x117);
  EXPECT_EQ(DisplayReport(), "mode 0117 1024x768x16");
  SetRomMode(0x0003);
  EXPECT_EQ(DisplayReport(), "text 80x25");
  StartRomMachine("/usr/share/seabios/vgabios-ati.bin");
  SetRomMode(0x111);
  EXPECT_EQ(DisplayReport(), "mode 0111 640x480x16");
  // Its 1024 x 768 x 16 mode set clears the frame 64 bytes at a time, 14.5
  // million steps: more than any other call, within a mode set's budget.
  SetRomMode(0x117);
  EXPECT_EQ(DisplayReport(), "mode 0117 1024x768x16");
  SetRomMode(0x111);
  // The ATI build takes the line length from the standard VGA's offset
  // register, which its mode set leaves as the text mode had it: the pixel
  // is written, on the row that length gives.
  PlotWhite(639, 479);
  EXPECT_EQ(LitPixelCount(), 1u);
  SetRomMode(0x0003);
  EXPECT_EQ(DisplayReport(), "text 80x25");
}

// The CL-GD5446's frame in an extended mode, from the registers SeaBIOS's
// Cirrus build writes for 640 x 480 with 16 bits (its hidden DAC value
// E1h; F0h would be 15 bits).
TEST(CirrusRegisters, FrameFromTheExtendedModeRegisters) {
  VgaRegisters vga;
  vga.Reset(true);
  DispiFrame frame;
  EXPECT_FALSE(vga.CirrusFrame(frame));
  for (uint16_t word : {0x1707, 0x0000}) {
    vga.Write(0x3C4, static_cast<uint8_t>(word));
    vga.Write(0x3C5, static_cast<uint8_t>(word >> 8));
  }
  for (uint16_t word : {0x4F01, 0x3E07, 0xDF12, 0xA013, 0x221B, 0x000C, 0x000D}) {
    vga.Write(0x3D4, static_cast<uint8_t>(word));
    vga.Write(0x3D5, static_cast<uint8_t>(word >> 8));
  }
  vga.Write(0x3C6, 0x00);
  for (int i = 0; i < 4; ++i) vga.Read(0x3C6);
  vga.Write(0x3C6, 0xE1);  // the hidden DAC, after four reads
  vga.Write(0x3C6, 0xFF);  // the pel mask again
  ASSERT_TRUE(vga.CirrusFrame(frame));
  EXPECT_EQ(frame.width, 640);
  EXPECT_EQ(frame.height, 480);
  EXPECT_EQ(frame.bitsPerPixel, 16);
  EXPECT_EQ(frame.pitch, 1280u);
  EXPECT_EQ(frame.start, 0u);
  EXPECT_EQ(vga.Read(0x3C6), 0xFF);
}

// SeaBIOS's planar pixel write adds the row's offset to the window without
// a bank: in 1280 x 1024 with 16 colours (160 bytes a row) rows from 410
// reach past A0000h's 64K, and rows from 820 past the VGA's 128K, into the
// ROM itself. The VGA decodes nothing beyond the window with the display
// interface on, and the system BIOS has made the ROM read-only, so those
// writes are lost and the ROM's code stays as it was.
TEST(RealRomDisplay, SeaBiosPlanarPixelsPastTheWindowChangeNothing) {
  StartRomMachine(ZT_SEABIOS_VGA_ROM);
  SetRomMode(0x106);
  EXPECT_EQ(DisplayReport(), "mode 0106 1280x1024x4");
  // Row 500: 500 * 160 = 13880h, at B3880h.
  SetBytes(0xB3880, {0x5A});
  PlotWhite(0, 500);
  EXPECT_EQ(Bytes(0xB3880, 1), std::vector<uint8_t>{0x5A});
  // Row 844, column 1279: 844 * 160 + 159 = 2101Fh, at C101Fh; the rows
  // before it reach the ROM's code the call runs.
  std::vector<uint8_t> rom = Bytes(0xC0000, 0x1100);
  for (uint16_t y = 820; y <= 844; ++y) PlotWhite(1279, y);
  EXPECT_EQ(Bytes(0xC0000, 0x1100), rom);
  EXPECT_EQ(LitPixelCount(), 0u);
  SetRomMode(0x0003);
  EXPECT_EQ(DisplayReport(), "text 80x25");
}

TEST(RealRomDisplay, LgplVgaBiosWritesNoPixelsInVbeModes) {
  StartRomMachine(ZT_LGPL_VGA_ROM);
  SetRomMode(0x101);
  EXPECT_EQ(DisplayReport(), "mode 0101 640x480x8");
  PlotWhite(5, 7);
  EXPECT_EQ(LitPixelCount(), 0u);
  SetRomMode(0x0003);
  EXPECT_EQ(DisplayReport(), "text 80x25");
}

// A frame's picture is charged before the display takes it: a new frame
// whole, and a frame written into once between two keys, as the wait for
// the next key draws it once however many calls write it; a write outside
// the frame changes nothing drawn.
//   40h: cmp ax,4F02h; jne 73h; XRES (1) = 1000; YRES (2) = 1000; BPP (3) = 8;
//   ENABLE (4) = 41h; mov ax,004Fh; iret
//   73h: xor ax,ax; mov es,ax; movzx edi,dx; shl edi,16; mov di,cx;
//   add edi,E0000000h; mov byte es:[edi],1; iret
TEST(RomMachineDisplay, ChargesAWrittenFramesPictureOnceBetweenKeys) {
  const std::vector<uint8_t> handler = {
      0x3D, 0x02, 0x4F, 0x75, 0x2E, 0xBA, 0xCE, 0x01, 0xB8, 0x01, 0x00, 0xEF, 0x42,
      0xB8, 0xE8, 0x03, 0xEF, 0x4A, 0xB8, 0x02, 0x00, 0xEF, 0x42, 0xB8, 0xE8, 0x03,
      0xEF, 0x4A, 0xB8, 0x03, 0x00, 0xEF, 0x42, 0xB8, 0x08, 0x00, 0xEF, 0x4A, 0xB8,
      0x04, 0x00, 0xEF, 0x42, 0xB8, 0x41, 0x00, 0xEF, 0xB8, 0x4F, 0x00, 0xCF, 0x31,
      0xC0, 0x8E, 0xC0, 0x66, 0x0F, 0xB7, 0xFA, 0x66, 0xC1, 0xE7, 0x10, 0x89, 0xCF,
      0x66, 0x81, 0xC7, 0x00, 0x00, 0x00, 0xE0, 0x26, 0x67, 0xC6, 0x07, 0x01, 0xCF};
  TemporaryFile rom(Image(handmade_rom::HooksVideo, handler));
  StartRomMachine(rom.Path());
  auto cost = [](RegisterSet in) {
    uint64_t before = RomStepsSpent();
    Raise(0x10, in);
    return RomStepsSpent() - before;
  };
  auto write = [&](uint32_t offset) {
    RegisterSet in;
    in.ax = 0x0C01;
    in.cx = static_cast<uint16_t>(offset);
    in.dx = static_cast<uint16_t>(offset >> 16);
    return cost(in);
  };
  constexpr uint64_t Frame = 1000 * 1000;
  RegisterSet setMode;
  setMode.ax = 0x4F02;
  setMode.bx = 0x105;
  EXPECT_GE(cost(setMode), Frame);
  EXPECT_EQ(DisplayReport(), "mode 0105 1000x1000x8");
  EXPECT_LT(write(10), 1000u);  // paid for by the mode set
  NoteKeyTaken();
  EXPECT_GE(write(1000 * 5 + 20), Frame);
  EXPECT_LT(write(30), 1000u);
  NoteKeyTaken();
  EXPECT_LT(write(2 * Frame), 1000u);
  EXPECT_EQ(Pixel(10, 0), 1u);
  EXPECT_EQ(Pixel(20, 5), 1u);
  EXPECT_EQ(Pixel(30, 0), 1u);
  EXPECT_EQ(LitPixelCount(), 3u);
}

}  // namespace
}  // namespace pcsim
