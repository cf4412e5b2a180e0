#include "platform/host/rom/rom_cpu.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/host/base/break_request.h"
#include "platform/host/base/hex_text.h"
#include "platform/host/hardware/rom_bus.h"
#include "platform/host/rom/instruction_check.h"
#include "platform/host/rom/port_string.h"
#include "platform/host/rom/rom_budget.h"
#include "platform/host/rom/system_services.h"
#include "platform/host/rom/x86emu_library.h"

namespace pcsim {
namespace {

// The stubs lie in the system BIOS's segment, away from everything the ROM
// reads there.
constexpr uint16_t StubSegment = 0xF000;
constexpr uint16_t InitialisationStub = 0xE000;  // CALL FAR entry; HLT
constexpr uint16_t InterruptStub = 0xE010;       // INT n; HLT
// The stack every call runs on (the POST's stack segment is 0).
constexpr uint16_t StackSegment = 0x0000;
constexpr uint16_t StackTop = 0x7C00;
constexpr uint32_t InterruptFlag = 0x0200;
constexpr uint32_t AlwaysOneFlag = 0x0002;
// Segment limits as the system BIOS leaves them when it calls an option
// ROM: 4 GiB, "big real mode".
constexpr uint32_t BigRealModeLimit = 0xFFFFFFFF;

struct Cpu {
  x86emu_t* emulator = nullptr;
  std::string fault;
  // INS or OUTS the emulator stopped before, for the machine to run.
  bool portStringDue = false;
  PortString portString;
};

Cpu Processor;

// One emulator for every machine, made once and put back to the state it
// was made in for each (its registers and model-specific registers; the
// rest of it the runs do not change), since making one costs more than
// many a fuzz run.
struct MadeEmulator {
  x86emu_t* emulator = nullptr;
  x86emu_regs_t registers;
  std::vector<u64> msrs;
  std::vector<unsigned char> msrPermissions;
};

MadeEmulator Made;

// Loaded when the ROM machine starts, where a library that cannot be
// loaded is a fault of the machine's start like a bad ROM image; kept
// once loaded, as every segment register a call loads asks for it.
const X86EmuLibrary& Library() {
  static const X86EmuLibrary* Loaded = nullptr;
  if (Loaded != nullptr) return *Loaded;
  std::string fault;
  Loaded = LoadX86EmuLibrary(fault);
  if (Loaded == nullptr) throw std::runtime_error(fault);
  return *Loaded;
}

std::string FarText(uint16_t segment, uint32_t offset) {
  return HexText(segment, 4) + ":" + HexText(offset & 0xFFFF, 4);
}

const char* ExceptionName(uint8_t number) {
  switch (number) {
    case 0x00:
      return "a divide error";
    case 0x06:
      return "an invalid opcode";
    case 0x0C:
      return "a stack fault";
    case 0x0D:
      return "a general protection fault";
    default:
      return "a processor exception";
  }
}

std::string Here(const x86emu_t* emu) {
  return FarText(emu->x86.R_CS, emu->x86.R_EIP);
}

// Stops the run before the instruction at CS:EIP.
int StopBefore(x86emu_t* emu, const std::string& fault) {
  Processor.fault = fault + Here(emu);
  return 1;
}

// Before every instruction: the budget, then what the emulator could not
// run safely or rightly. A repeated string instruction that may outlast the
// budget is stopped before it starts, as the emulator runs it to its end at
// once; INS and OUTS stop the emulator, which would run them wrongly, for
// RunFromStub to run them.
int CheckBeforeInstruction(x86emu_t* emu) {
  ChargeRomSteps(1);
  // A break does not wait for a call that may take seconds.
  if (BreakRequested()) return StopBefore(emu, "a break (SIGINT) at ");
  RomBudget budget = RomBudgetState();
  if (budget != RomBudget::Left) return StopBefore(emu, RomBudgetFault(budget));
  InstructionLook look = LookAtInstruction(*emu);
  switch (look.fault) {
    case InstructionFault::DivideError:
      return StopBefore(emu, std::string(ExceptionName(0x00)) + " at ");
    case InstructionFault::GeneralProtection:
      return StopBefore(emu, std::string(ExceptionName(0x0D)) + " at ");
    case InstructionFault::DoubledSizePrefix:
      return StopBefore(emu,
                        "an operand-size or address-size prefix given twice, which the "
                        "emulator would misread, at ");
    case InstructionFault::BothRepeatPrefixes:
      return StopBefore(emu,
                        "a string comparison with both repeat prefixes, which the emulator "
                        "would misread, at ");
    case InstructionFault::None:
      break;
  }
  if (look.repetitions != 0 && look.repetitions > RomStepsLeft()) {
    // Charged up to the nearer of the two budgets, which it names.
    ChargeRomSteps(RomStepsLeft() + 1);
    return StopBefore(emu, RomBudgetFault(RomBudgetState()));
  }
  if (look.isPortString) {
    Processor.portStringDue = true;
    Processor.portString = look.portString;
    return 1;
  }
  return 0;
}

// Runs the emulator, and between its runs the port strings it stopped
// before, until it stops for another reason.
unsigned RunEmulator(x86emu_t* emu) {
  for (;;) {
    unsigned stopped = Library().Run(emu, X86EMU_RUN_LOOP);
    if (!Processor.portStringDue || !Processor.fault.empty()) return stopped;
    Processor.portStringDue = false;
    switch (PerformPortString(*emu, Processor.portString)) {
      case PortStringEnd::Done:
        break;
      case PortStringEnd::BudgetSpent:
        StopBefore(emu, RomBudgetFault(RomBudgetState()));
        return stopped;
      case PortStringEnd::GeneralProtection:
        StopBefore(emu, std::string(ExceptionName(0x0D)) + " at ");
        return stopped;
    }
  }
}

// Out of line: what a port access needs on the stack would otherwise be
// set up (and, under the sanitizers, guarded) for every memory access too.
[[gnu::noinline]] void AccessPort(u32 port, u32* value, unsigned bytes, bool write) {
  if (write) {
    WritePort(static_cast<uint16_t>(port), bytes, *value);
  } else {
    *value = ReadPort(static_cast<uint16_t>(port), bytes);
  }
}

unsigned AccessBusOrPort(x86emu_t*, u32 address, u32* value, unsigned type) {
  ChargeRomSteps(1);
  // The bytes of each access size, looked up rather than compared: a
  // memory access is the commonest step.
  static_assert(X86EMU_MEMIO_8 == 0 && X86EMU_MEMIO_16 == 1 && X86EMU_MEMIO_32 == 2 &&
                X86EMU_MEMIO_8_NOPERM == 3);
  static constexpr unsigned Widths[] = {1, 2, 4, 1};
  unsigned size = type & 0xFF;
  unsigned bytes = size < std::size(Widths) ? Widths[size] : 1;
  switch (type & ~0xFFu) {
    case X86EMU_MEMIO_R:
    case X86EMU_MEMIO_X:
      *value = ReadBusAccess(address, bytes);
      break;
    case X86EMU_MEMIO_W:
      WriteBusAccess(address, bytes, *value);
      break;
    case X86EMU_MEMIO_I:
      AccessPort(address, value, bytes, false);
      break;
    case X86EMU_MEMIO_O:
      AccessPort(address, value, bytes, true);
      break;
    default:
      break;
  }
  return 0;
}

void SetSegment(x86emu_t* emu, sel_t* segment, uint16_t value) {
  Library().SetSegRegister(emu, segment, value);
  segment->limit = BigRealModeLimit;
}

RegisterSet RegistersOf(x86emu_t* emu) {
  RegisterSet registers;
  registers.ax = emu->x86.R_AX;
  registers.bx = emu->x86.R_BX;
  registers.cx = emu->x86.R_CX;
  registers.dx = emu->x86.R_DX;
  registers.bp = emu->x86.R_BP;
  registers.si = emu->x86.R_SI;
  registers.di = emu->x86.R_DI;
  registers.flags = static_cast<uint16_t>(emu->x86.R_FLG);
  registers.ds = emu->x86.R_DS;
  registers.es = emu->x86.R_ES;
  return registers;
}

// The answer of a service the ROM called: only the 16-bit registers change,
// as a real BIOS leaves the upper halves alone (the ROMs' 32-bit code keeps
// pointers and counters there across the call).
void SetServiceAnswer(x86emu_t* emu, const RegisterSet& registers) {
  auto low = [](uint32_t& full, uint16_t value) { full = (full & 0xFFFF0000) | value; };
  low(emu->x86.R_EAX, registers.ax);
  low(emu->x86.R_EBX, registers.bx);
  low(emu->x86.R_ECX, registers.cx);
  low(emu->x86.R_EDX, registers.dx);
  low(emu->x86.R_EBP, registers.bp);
  low(emu->x86.R_ESI, registers.si);
  low(emu->x86.R_EDI, registers.di);
  emu->x86.R_FLG = (emu->x86.R_FLG & ~0xFFFFu) | registers.flags;
  SetSegment(emu, emu->x86.R_DS_SEL, registers.ds);
  SetSegment(emu, emu->x86.R_ES_SEL, registers.es);
}

void SetRegisters(x86emu_t* emu, const RegisterSet& registers) {
  emu->x86.R_EAX = registers.ax;
  emu->x86.R_EBX = registers.bx;
  emu->x86.R_ECX = registers.cx;
  emu->x86.R_EDX = registers.dx;
  emu->x86.R_EBP = registers.bp;
  emu->x86.R_ESI = registers.si;
  emu->x86.R_EDI = registers.di;
  emu->x86.R_FLG = (emu->x86.R_FLG & ~0xFFFFu) | registers.flags;
  SetSegment(emu, emu->x86.R_DS_SEL, registers.ds);
  SetSegment(emu, emu->x86.R_ES_SEL, registers.es);
}

uint32_t VectorOf(uint8_t number) {
  uint32_t at = number * 4u;
  uint32_t vector = 0;
  for (unsigned i = 0; i < 4; ++i) vector |= static_cast<uint32_t>(ReadBus(at + i)) << (8 * i);
  return vector;
}

// Software interrupts go to the ROM's own handlers where it installed one;
// the system services it calls are answered here; a fault stops the run.
// The emulator reports some exceptions (the divide error) as software
// interrupts: only an INT instruction at the faulting address raises one.
bool RaisedByInstruction(x86emu_t* emu, uint8_t number) {
  uint32_t at = emu->x86.saved_cs * 16u + (emu->x86.saved_eip & 0xFFFF);
  switch (ReadBus(at)) {
    case 0xCD:
      return ReadBus(at + 1) == number;
    case 0xCC:
      return number == 3;
    case 0xCE:
      return number == 4;
    default:
      return false;
  }
}

int Interrupt(x86emu_t* emu, u8 number, unsigned type) {
  if ((type & 0xFF) == INTR_TYPE_FAULT || !RaisedByInstruction(emu, number)) {
    Processor.fault = std::string(ExceptionName(number)) + " at " +
                      FarText(emu->x86.saved_cs, emu->x86.saved_eip);
    Library().Stop(emu);
    return 1;
  }
  if (number == PmmVector) {
    uint32_t answer = AnswerPmm(emu->x86.R_SS * 16u + emu->x86.R_SP);
    emu->x86.R_EAX = (emu->x86.R_EAX & 0xFFFF0000) | (answer & 0xFFFF);
    emu->x86.R_EDX = (emu->x86.R_EDX & 0xFFFF0000) | (answer >> 16);
    return 1;
  }
  if (AnswersSystemService(number)) {
    RegisterSet registers = RegistersOf(emu);
    ChargeRomSteps(SystemServiceSteps(number, registers));
    AnswerSystemService(number, registers);
    SetServiceAnswer(emu, registers);
    return 1;
  }
  return VectorOf(number) != 0 ? 0 : 1;
}

void PlaceStubs(uint8_t vector) {
  uint32_t init = StubSegment * 16u + InitialisationStub;
  const uint8_t callFar[] = {0x9A, 0x00, 0x00, 0x00, 0x00, 0xF4};
  for (unsigned i = 0; i < sizeof callFar; ++i) WriteBus(init + i, callFar[i]);
  uint32_t interrupt = StubSegment * 16u + InterruptStub;
  const uint8_t raise[] = {0xCD, vector, 0xF4};
  for (unsigned i = 0; i < sizeof raise; ++i) WriteBus(interrupt + i, raise[i]);
}

void LoadRegisters(x86emu_t* emu, const RegisterSet& in) {
  SetRegisters(emu, in);
  emu->x86.R_EFLG = (in.flags & LoadableFlags) | InterruptFlag | AlwaysOneFlag;
  SetSegment(emu, emu->x86.R_FS_SEL, 0);
  SetSegment(emu, emu->x86.R_GS_SEL, 0);
  SetSegment(emu, emu->x86.R_SS_SEL, StackSegment);
  emu->x86.R_ESP = StackTop;
}

// Runs from CS:IP = StubSegment:`stub` until the stub's HLT after the call.
RomRun RunFromStub(uint16_t stub, uint16_t haltAt) {
  x86emu_t* emu = Processor.emulator;
  Processor.fault.clear();
  Processor.portStringDue = false;
  SetSegment(emu, emu->x86.R_CS_SEL, StubSegment);
  emu->x86.R_EIP = stub;
  // The budget is the steps counted here, never the emulator's own
  // instruction counter, which the ROM can rewrite (WRMSR 10h).
  unsigned stopped = RunEmulator(emu);
  RomRun run;
  if (!Processor.fault.empty()) {
    run.fault = Processor.fault;
  } else if (stopped & X86EMU_RUN_LOOP) {
    run.fault = "loops on one instruction for ever, at " + Here(emu);
  } else if (emu->x86.R_CS != StubSegment || (emu->x86.R_EIP & 0xFFFF) != haltAt + 1u) {
    run.fault = "halted the processor, at " + Here(emu);
  } else {
    run.completed = true;
  }
  return run;
}

}  // namespace

void StartRomCpu() {
  StopRomCpu();
  x86emu_t* emu = Made.emulator;
  if (emu == nullptr) {
    const X86EmuLibrary& library = Library();
    // No port permission at all: every port access comes to the bus.
    emu = library.New(X86EMU_PERM_RWX, 0);
    library.SetMemioHandler(emu, AccessBusOrPort);
    library.SetIntrHandler(emu, Interrupt);
    library.SetCodeHandler(emu, CheckBeforeInstruction);
    Made.emulator = emu;
    Made.registers = emu->x86;
    Made.msrs.assign(emu->x86.msr, emu->x86.msr + X86EMU_MSRS);
    Made.msrPermissions.assign(emu->x86.msr_perm, emu->x86.msr_perm + X86EMU_MSRS);
  } else {
    u64* msrs = emu->x86.msr;
    unsigned char* msrPermissions = emu->x86.msr_perm;
    emu->x86 = Made.registers;
    emu->x86.msr = msrs;
    emu->x86.msr_perm = msrPermissions;
    std::copy(Made.msrs.begin(), Made.msrs.end(), msrs);
    std::copy(Made.msrPermissions.begin(), Made.msrPermissions.end(), msrPermissions);
  }
  Processor.emulator = emu;
  ResetRomBudget();
}

void StopRomCpu() {
  Processor = Cpu();
}

RomRun RunRomInitialisation(uint16_t entrySegment, uint16_t entryOffset, uint16_t ax) {
  PlaceStubs(0x10);
  uint32_t call = StubSegment * 16u + InitialisationStub;
  WriteBus(call + 1, static_cast<uint8_t>(entryOffset));
  WriteBus(call + 2, static_cast<uint8_t>(entryOffset >> 8));
  WriteBus(call + 3, static_cast<uint8_t>(entrySegment));
  WriteBus(call + 4, static_cast<uint8_t>(entrySegment >> 8));
  RegisterSet in;
  in.ax = ax;
  LoadRegisters(Processor.emulator, in);
  return RunFromStub(InitialisationStub, InitialisationStub + 5);
}

RomRun RunRomInterrupt(uint8_t vector, const RegisterSet& in, RegisterSet& out) {
  // What was charged after the last call (the display's copy) may have
  // spent the run's budget: the call stops where it would have begun.
  if (RomBudgetState() == RomBudget::RunSpent) {
    uint32_t handler = VectorOf(vector);
    out = in;
    return RomRun{false, RomBudgetFault(RomBudget::RunSpent) +
                             FarText(static_cast<uint16_t>(handler >> 16), handler & 0xFFFF)};
  }
  PlaceStubs(vector);
  LoadRegisters(Processor.emulator, in);
  RomRun run = RunFromStub(InterruptStub, InterruptStub + 2);
  out = RegistersOf(Processor.emulator);
  return run;
}

}  // namespace pcsim
