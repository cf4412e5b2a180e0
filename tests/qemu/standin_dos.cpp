// The stand-in DOS: just enough of DOS to run the programs on a real PC
// BIOS under QEMU. It loads the optional resident overlay and then each
// program of the payload in turn, each as a .COM with its program segment
// prefix, and serves the INT 21h functions they use: standard input from
// bytes of the image, standard output and standard error on serial ports 1
// and 2, the bell (direct console output) with standard output, interrupt
// vectors, keeping a program resident, and the exit. At each exit it
// writes what the run left (exit code, video mode, BIOS keyboard buffer,
// how many bytes went to each output) on serial port 3; after the last it
// ends QEMU through its debug-exit port. Any other INT 21h call is written
// there too and ends QEMU: the programs must not rely on a DOS service the
// tests do not know of. INT 10h and INT 16h are the BIOS's.
//
// One boot serves several runs because the boot costs QEMU far more than
// a run. Each run starts as it would after a boot of its own: the
// interrupt vectors as they were before the first, the keyboard buffer
// empty, and the memory from the program's segment to the top as cleared
// as QEMU's RAM is.
#include <cstdint>

#include "common/bios_data_area.h"
#include "common/bios_functions.h"
#include "common/program_segment_prefix.h"
#include "platform/dos/far_memory.h"  // ReadFarByte, ReadFarWord, WriteFarByte, WriteFarWord
#include "platform/dos/port_io.h"     // InByte, OutByte
#include "tests/qemu/payload_layout.h"

extern "C" {
// standin_entry.S
void RunComProgram(uint16_t segment);
[[noreturn]] void ResumeStandIn();
void Int20Entry();
void Int21Entry();
// The caller's registers of the INT 21h being served, as pushed.
struct [[gnu::packed]] Frame {
  uint16_t es, ds;
  uint32_t edi, esi, ebp, esp, ebx, edx, ecx, eax;
  uint16_t ip, cs, flags;
};
extern Frame DosFrame;
}

namespace {

constexpr uint16_t OverlaySegment = 0x4000;
constexpr uint16_t ProgramSegment = 0x5000;
constexpr uint16_t CarryFlag = 0x0001;
constexpr uint16_t ZeroFlag = 0x0040;

// Serial ports: standard output, standard error, the run's state, and the
// harness's go-ahead after a bell.
constexpr uint16_t StandardOutputPort = 0x3F8;
constexpr uint16_t StandardErrorPort = 0x2F8;
constexpr uint16_t StatePort = 0x3E8;
constexpr uint16_t HarnessPort = 0x2E8;
constexpr uint16_t LineStatus = 5;
constexpr uint8_t DataReady = 0x01;
constexpr uint8_t TransmitterEmpty = 0x20;
// QEMU's isa-debug-exit: a byte written there ends QEMU with status
// byte * 2 + 1.
constexpr uint16_t DebugExitPort = 0xF4;
constexpr uint8_t UnservedStatus = 0x7F;

// Memory the programs may use: their segment up to the top of memory
// their prefix gives.
constexpr uint16_t TopOfMemory = 0x9000;
constexpr uint16_t VectorBytes = 0x400;

uint16_t RunningSegment = 0;
uint8_t VideoModeAtStart = 0;
uint16_t InputOffset = 0;
uint16_t InputLeft = 0;
bool PausesAtBell = false;
uint32_t OutputBytes = 0;
uint32_t ErrorBytes = 0;
uint8_t LastExitCode = 0;
uint8_t SavedVectors[VectorBytes];

void SerialWrite(uint16_t port, uint8_t byte) {
  while ((InByte(port + LineStatus) & TransmitterEmpty) == 0) {
  }
  OutByte(port, byte);
}

uint8_t SerialRead(uint16_t port) {
  while ((InByte(port + LineStatus) & DataReady) == 0) {
  }
  return InByte(port);
}

void SerialText(uint16_t port, const char* text) {
  while (*text != '\0') SerialWrite(port, static_cast<uint8_t>(*text++));
}

void SerialHex(uint16_t port, uint16_t value, int digits) {
  static constexpr char Digits[] = "0123456789ABCDEF";
  for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) {
    SerialWrite(port, static_cast<uint8_t>(Digits[(value >> shift) & 0xF]));
  }
}

// The port's byte, counted for the run's report.
void WriteOutput(uint16_t port, uint8_t byte) {
  SerialWrite(port, byte);
  if (port == StandardOutputPort) ++OutputBytes;
  if (port == StandardErrorPort) ++ErrorBytes;
}

[[noreturn]] void EndQemu(uint8_t status) {
  OutByte(DebugExitPort, status);
  for (;;) asm volatile("cli; hlt");
}

uint16_t LowWord(uint32_t value) {
  return static_cast<uint16_t>(value);
}

uint8_t High(uint32_t value) {
  return static_cast<uint8_t>(value >> 8);
}

void SetAx(uint16_t value) {
  DosFrame.eax = (DosFrame.eax & 0xFFFF0000u) | value;
}

void SetBx(uint16_t value) {
  DosFrame.ebx = (DosFrame.ebx & 0xFFFF0000u) | value;
}

void SetDx(uint16_t value) {
  DosFrame.edx = (DosFrame.edx & 0xFFFF0000u) | value;
}

void SetCarry(bool set) {
  DosFrame.flags =
      static_cast<uint16_t>(set ? DosFrame.flags | CarryFlag : DosFrame.flags & ~CarryFlag);
}

// INT 10h from the stand-in DOS: AX in, AX and BX out. The BIOS may change
// any register, BP and the segment registers included.
void CallVideoBios(uint16_t& ax, uint16_t& bx) {
  uint32_t a = ax;
  uint32_t b = bx;
  asm volatile(
      "pushl %%ebp\n\t"
      "pushw %%ds\n\t"
      "pushw %%es\n\t"
      "int $0x10\n\t"
      "popw %%es\n\t"
      "popw %%ds\n\t"
      "popl %%ebp\n\t"
      "cld"
      : "+a"(a), "+b"(b)
      :
      : "ecx", "edx", "esi", "edi", "memory", "cc");
  ax = static_cast<uint16_t>(a);
  bx = static_cast<uint16_t>(b);
}

// What the run left, on the state port: the exit code, the BIOS's video
// mode (INT 10h AH = 0Fh) before the run and after it, the VBE mode
// (4F03h, "none" when no VBE BIOS answers), the keystrokes waiting in the
// BIOS keyboard buffer as the words stored, read from the ring itself
// (INT 16h would translate some), and the bytes written to standard output
// and to standard error, which tell the harness where the next run's
// begin. Then back to the stand-in DOS for the next run.
[[noreturn]] void EndRun(uint8_t code) {
  SerialText(StatePort, "exit ");
  SerialHex(StatePort, code, 2);
  SerialText(StatePort, "\nvideo-mode-at-start ");
  SerialHex(StatePort, VideoModeAtStart, 2);
  uint16_t ax = 0x0F00;
  uint16_t bx = 0;
  CallVideoBios(ax, bx);
  SerialText(StatePort, "\nvideo-mode ");
  SerialHex(StatePort, static_cast<uint8_t>(ax), 2);
  ax = vbe_function::ReturnCurrentMode;
  bx = 0;
  CallVideoBios(ax, bx);
  SerialText(StatePort, "\nvbe-mode ");
  if (ax == vbe_function::Answered) {
    SerialHex(StatePort, bx, 4);
  } else {
    SerialText(StatePort, "none");
  }
  SerialText(StatePort, "\nkeys");
  constexpr uint16_t BiosData = bios_data_area::Segment;
  uint16_t start = ReadFarWord(BiosData, bios_data_area::KeyboardRingStart);
  uint16_t end = ReadFarWord(BiosData, bios_data_area::KeyboardRingEnd);
  uint16_t head = ReadFarWord(BiosData, bios_data_area::KeyboardHead);
  uint16_t tail = ReadFarWord(BiosData, bios_data_area::KeyboardTail);
  for (uint16_t at = head, left = 32; at != tail && left > 0; --left) {
    SerialWrite(StatePort, ' ');
    SerialHex(StatePort, ReadFarWord(BiosData, at), 4);
    at = static_cast<uint16_t>(at + 2);
    if (at >= end) at = start;
  }
  SerialText(StatePort, "\noutput-bytes ");
  SerialHex(StatePort, static_cast<uint16_t>(OutputBytes >> 16), 4);
  SerialHex(StatePort, static_cast<uint16_t>(OutputBytes), 4);
  SerialText(StatePort, "\nerror-bytes ");
  SerialHex(StatePort, static_cast<uint16_t>(ErrorBytes >> 16), 4);
  SerialHex(StatePort, static_cast<uint16_t>(ErrorBytes), 4);
  SerialText(StatePort, "\n");
  LastExitCode = code;
  ResumeStandIn();
}

[[noreturn]] void Unserved() {
  SerialText(StatePort, "unserved INT 21h AX=");
  SerialHex(StatePort, LowWord(DosFrame.eax), 4);
  SerialText(StatePort, " BX=");
  SerialHex(StatePort, LowWord(DosFrame.ebx), 4);
  SerialText(StatePort, " CX=");
  SerialHex(StatePort, LowWord(DosFrame.ecx), 4);
  SerialText(StatePort, " DX=");
  SerialHex(StatePort, LowWord(DosFrame.edx), 4);
  SerialText(StatePort, " at ");
  SerialHex(StatePort, DosFrame.cs, 4);
  SerialText(StatePort, ":");
  SerialHex(StatePort, static_cast<uint16_t>(DosFrame.ip - 2), 4);
  SerialText(StatePort, "\n");
  EndQemu(UnservedStatus);
}

// AH = 06h with DL other than FFh: one byte of output, to standard output
// as DOS does when it is redirected. At the bell the harness may look at
// the screen before the program reads its next key.
void DirectConsoleOutput(uint8_t byte) {
  WriteOutput(StandardOutputPort, byte);
  if (byte == 0x07 && PausesAtBell) {
    // The mode on the screen (4F03h, or FFFFh without a VBE BIOS) tells
    // the harness what the picture should hold.
    uint16_t ax = vbe_function::ReturnCurrentMode;
    uint16_t bx = 0xFFFF;
    CallVideoBios(ax, bx);
    SerialWrite(HarnessPort, 'B');
    SerialHex(HarnessPort, ax == vbe_function::Answered ? bx : 0xFFFF, 4);
    SerialWrite(HarnessPort, '\n');
    SerialRead(HarnessPort);
  }
}

void WriteDollarText() {
  for (uint16_t at = LowWord(DosFrame.edx);; ++at) {
    uint8_t byte = ReadFarByte(DosFrame.ds, at);
    if (byte == '$') break;
    WriteOutput(StandardOutputPort, byte);
  }
}

void ReadStandardInput() {
  if (LowWord(DosFrame.ebx) != 0) Unserved();
  uint16_t wanted = LowWord(DosFrame.ecx);
  uint16_t count = wanted < InputLeft ? wanted : InputLeft;
  for (uint16_t i = 0; i < count; ++i) {
    WriteFarByte(DosFrame.ds, static_cast<uint16_t>(LowWord(DosFrame.edx) + i),
                 ReadFarByte(payload::Segment, static_cast<uint16_t>(InputOffset + i)));
  }
  InputOffset = static_cast<uint16_t>(InputOffset + count);
  InputLeft = static_cast<uint16_t>(InputLeft - count);
  SetAx(count);
  SetCarry(false);
}

void WriteToHandle() {
  uint16_t handle = LowWord(DosFrame.ebx);
  uint16_t port;
  if (handle == 1) {
    port = StandardOutputPort;
  } else if (handle == 2) {
    port = StandardErrorPort;
  } else {
    Unserved();
  }
  uint16_t count = LowWord(DosFrame.ecx);
  for (uint16_t i = 0; i < count; ++i) {
    WriteOutput(port, ReadFarByte(DosFrame.ds, static_cast<uint16_t>(LowWord(DosFrame.edx) + i)));
  }
  SetAx(count);
  SetCarry(false);
}

// AX = 4400h: standard input, output and error are all files (the image's
// bytes and the serial ports), none the console device.
void DeviceInformation() {
  if (LowWord(DosFrame.ebx) > 2) Unserved();
  SetDx(0);
  SetAx(0);
  SetCarry(false);
}

void SetVector(uint8_t vector) {
  WriteFarWord(0, static_cast<uint16_t>(vector * 4), LowWord(DosFrame.edx));
  WriteFarWord(0, static_cast<uint16_t>(vector * 4 + 2), DosFrame.ds);
}

void GetVector(uint8_t vector) {
  SetBx(ReadFarWord(0, static_cast<uint16_t>(vector * 4)));
  DosFrame.es = ReadFarWord(0, static_cast<uint16_t>(vector * 4 + 2));
}

// Copies `bytes` bytes of the payload from `offset` to segment:0100h and
// writes the program segment prefix before them: INT 20h at 0, the top of
// memory at 2, no environment, and the command tail at 80h (from the
// payload at `tail`, or none when `tail` is 0).
void LoadCom(uint16_t segment, uint16_t offset, uint16_t bytes, uint16_t tail) {
  for (uint16_t i = 0; i < program_segment_prefix::Bytes; ++i) WriteFarByte(segment, i, 0);
  WriteFarByte(segment, 0, 0xCD);
  WriteFarByte(segment, 1, 0x20);
  WriteFarWord(segment, 2, TopOfMemory);
  if (tail != 0) {
    for (uint16_t i = 0; i < payload::TailBytes; ++i) {
      WriteFarByte(segment, static_cast<uint16_t>(program_segment_prefix::CommandTailLength + i),
                   ReadFarByte(payload::Segment, static_cast<uint16_t>(tail + i)));
    }
  } else {
    WriteFarByte(segment, program_segment_prefix::CommandTail, '\r');
  }
  for (uint16_t i = 0; i < bytes; ++i) {
    WriteFarByte(segment, static_cast<uint16_t>(program_segment_prefix::Bytes + i),
                 ReadFarByte(payload::Segment, static_cast<uint16_t>(offset + i)));
  }
}

// Fills the 64K at segment:0000h with zeros.
void ClearSegment(uint16_t segment) {
  uint32_t count = 0x10000 / 4;
  uint32_t at = 0;
  asm volatile(
      "pushw %%es\n\t"
      "movw %w2, %%es\n\t"
      "cld\n\t"
      "rep stosl\n\t"
      "popw %%es"
      : "+c"(count), "+D"(at)
      : "r"(segment), "a"(0u)
      : "memory", "cc");
}

// A run of the payload's table, from a start as after a boot of its own.
void Run(uint16_t record) {
  // With interrupts off: the timer's and the keyboard's vectors, and the
  // ring the keyboard's handler fills, are written a byte at a time.
  asm volatile("cli" ::: "memory");
  for (uint16_t at = 0; at < VectorBytes; ++at) WriteFarByte(0, at, SavedVectors[at]);
  constexpr uint16_t BiosData = bios_data_area::Segment;
  uint16_t ringStart = ReadFarWord(BiosData, bios_data_area::KeyboardRingStart);
  WriteFarWord(BiosData, bios_data_area::KeyboardHead, ringStart);
  WriteFarWord(BiosData, bios_data_area::KeyboardTail, ringStart);
  asm volatile("sti" ::: "memory");
  for (uint16_t segment = ProgramSegment; segment < TopOfMemory; segment += 0x1000) {
    ClearSegment(segment);
  }
  InputOffset = ReadFarWord(payload::Segment, record + payload::RunInputAt);
  InputLeft = ReadFarWord(payload::Segment, record + payload::RunInputAt + 2);
  OutputBytes = 0;
  ErrorBytes = 0;
  uint16_t ax = 0x0F00;
  uint16_t bx = 0;
  CallVideoBios(ax, bx);
  VideoModeAtStart = static_cast<uint8_t>(ax);
  LoadCom(ProgramSegment, ReadFarWord(payload::Segment, record + payload::RunProgramAt),
          ReadFarWord(payload::Segment, record + payload::RunProgramAt + 2),
          static_cast<uint16_t>(record + payload::RunTailAt));
  RunningSegment = ProgramSegment;
  RunComProgram(ProgramSegment);
}

}  // namespace

extern "C" void ServeDos() {
  uint8_t function = High(DosFrame.eax);
  switch (function) {
    case 0x06:
      if (static_cast<uint8_t>(DosFrame.edx) == 0xFF) Unserved();
      DirectConsoleOutput(static_cast<uint8_t>(DosFrame.edx));
      return;
    case 0x09:
      WriteDollarText();
      return;
    case 0x25:
      SetVector(static_cast<uint8_t>(DosFrame.eax));
      return;
    case 0x31:
      // Only the overlay stays resident; it keeps its 64K segment.
      if (RunningSegment != OverlaySegment) Unserved();
      ResumeStandIn();
    case 0x35:
      GetVector(static_cast<uint8_t>(DosFrame.eax));
      return;
    case 0x3F:
      ReadStandardInput();
      return;
    case 0x40:
      WriteToHandle();
      return;
    case 0x44:
      if (static_cast<uint8_t>(DosFrame.eax) != 0) Unserved();
      DeviceInformation();
      return;
    case 0x4C:
      if (RunningSegment != ProgramSegment) Unserved();
      EndRun(static_cast<uint8_t>(DosFrame.eax));
    default:
      Unserved();
  }
}

extern "C" [[noreturn]] void StandInMain() {
  for (uint16_t at = 0; at < 4; ++at) {
    if (ReadFarByte(payload::Segment, at) != payload::Magic[at]) {
      SerialText(StatePort, "the floppy holds no payload\n");
      EndQemu(UnservedStatus);
    }
  }
  PausesAtBell = (ReadFarWord(payload::Segment, payload::FlagsAt) & payload::PauseAtBell) != 0;
  WriteFarWord(0, 0x20 * 4, static_cast<uint16_t>(reinterpret_cast<uintptr_t>(&Int20Entry)));
  WriteFarWord(0, 0x20 * 4 + 2, 0x1000);
  WriteFarWord(0, 0x21 * 4, static_cast<uint16_t>(reinterpret_cast<uintptr_t>(&Int21Entry)));
  WriteFarWord(0, 0x21 * 4 + 2, 0x1000);
  uint16_t overlayBytes = ReadFarWord(payload::Segment, payload::OverlayAt + 2);
  if (overlayBytes != 0) {
    LoadCom(OverlaySegment, ReadFarWord(payload::Segment, payload::OverlayAt), overlayBytes, 0);
    RunningSegment = OverlaySegment;
    RunComProgram(OverlaySegment);
  }
  for (uint16_t at = 0; at < VectorBytes; ++at) SavedVectors[at] = ReadFarByte(0, at);
  uint16_t runs = ReadFarWord(payload::Segment, payload::RunCountAt);
  for (uint16_t run = 0; run < runs; ++run) {
    Run(static_cast<uint16_t>(payload::RunTableAt + run * payload::RunBytes));
  }
  EndQemu(LastExitCode);
}
