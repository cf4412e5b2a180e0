#include "platform/host/rom/rom_machine.h"

#include <stdexcept>
#include <string>

#include "common/bios_data_area.h"
#include "common/bios_functions.h"
#include "common/exit_codes.h"  // MachineFaultExitCode, InterruptExitCode
#include "common/option_rom.h"

#include "platform/host/base/break_request.h"
#include "platform/host/base/hex_text.h"
#include "platform/host/base/machine_stop.h"
#include "platform/host/base/trace_switch.h"
#include "platform/host/console/standard_error.h"
#include "platform/host/hardware/adapter.h"
#include "platform/host/hardware/emulated_display.h"
#include "platform/host/hardware/memory.h"
#include "platform/host/hardware/pci_config.h"
#include "platform/host/hardware/rom_bus.h"
#include "platform/host/profile/shown_text.h"
#include "platform/host/rom/rom_budget.h"
#include "platform/host/rom/rom_cpu.h"
#include "platform/host/rom/system_services.h"

namespace pcsim {
namespace {

constexpr uint32_t RomAddress = 0xC0000;
constexpr uint16_t RomSegment = 0xC000;
constexpr uint16_t InitialisationEntry = 0x0003;
constexpr uint8_t VideoVector = 0x10;
// The system BIOS write-protects the shadowed ROM in 16K pieces, the
// granularity of the chipset's shadow control.
constexpr uint32_t ShadowLockBytes = 0x4000;

// What a system BIOS has set in its data area before it runs option ROMs.
constexpr uint32_t EquipmentWordAt = bios_data_area::LinearAddress(bios_data_area::EquipmentWord);
constexpr uint16_t EquipmentColour80x25 = 0x0020;
constexpr uint32_t MemorySizeAt = bios_data_area::LinearAddress(bios_data_area::MemorySizeKb);
constexpr uint16_t ConventionalMemoryKb = 640;

bool RomInstalled = false;
uint16_t ModeSet = 0;
// Every register beyond the model the ROM used since it was installed.
std::map<UnmodelledRegister, PortUse> Unmodelled;

std::string UseText(const PortUse& use) {
  return "(in " + std::to_string(use.reads) + ", out " + std::to_string(use.writes) + ")";
}

// The ports the last run used, the registers among them beyond the model
// and the ROM's debug output, as trace lines.
void TraceRun(const std::string& call) {
  std::map<uint16_t, PortUse> ports = TakePortUse();
  std::map<UnmodelledRegister, PortUse> unmodelled = TakeUnmodelledUse();
  for (const auto& [name, use] : unmodelled) {
    PortUse& all = Unmodelled[name];
    all.reads += use.reads;
    all.writes += use.writes;
  }
  std::string debug = TakeDebugText();
  if (!Tracing()) return;
  std::string line = "pcsim: rom " + call + ": ports";
  if (ports.empty()) line += " none";
  for (const auto& [port, use] : ports) line += " " + HexText(port, 4) + UseText(use);
  WriteStandardErrorLine(line);
  if (!unmodelled.empty()) {
    std::string beyond = "pcsim: rom " + call + ": not modelled: ";
    for (const auto& [name, use] : unmodelled) {
      if (&name != &unmodelled.begin()->first) beyond += ", ";
      beyond += RegisterText(name) + " " + UseText(use);
    }
    WriteStandardErrorLine(beyond);
  }
  std::size_t start = 0;
  while (start < debug.size()) {
    std::size_t end = debug.find('\n', start);
    if (end == std::string::npos) end = debug.size();
    std::string text = debug.substr(start, end - start);
    if (!text.empty() && text.back() == '\r') text.pop_back();
    // The ROM's bytes never reach a terminal as control sequences.
    if (!text.empty()) WriteStandardErrorLine("pcsim: rom debug: " + EscapedText(text));
    start = end + 1;
  }
}

uint32_t VideoVectorValue() {
  uint32_t vector = 0;
  for (unsigned i = 0; i < 4; ++i) {
    vector |= static_cast<uint32_t>(ReadMemory(VideoVector * 4u + i)) << (8 * i);
  }
  return vector;
}

// Where the ROM's INT 10h handler begins, as a fault's address.
std::string HandlerText() {
  uint32_t vector = VideoVectorValue();
  return HexText(vector >> 16, 4) + ":" + HexText(vector & 0xFFFF, 4);
}

// The display's share of the call, charged before the display takes the
// frame: a frame that costs more than the call has left stops it as a step
// past its budget would, and nothing of the frame is read.
RomBudget ChargeDisplay() {
  ChargeRomSteps(PrepareEmulatedDisplay(ModeSet));
  return RomBudgetState();
}

// What the ROM wrote into its own image before the system BIOS locked it:
// the data a capture of it holds where it differs from the ROM's file.
void TraceSelfWrites(const std::vector<WrittenRange>& ranges) {
  if (!Tracing()) return;
  std::string line = "pcsim: rom initialisation wrote into its own image:";
  if (ranges.empty()) line += " nothing";
  uint32_t bytes = 0;
  for (const WrittenRange& range : ranges) {
    line += std::string(bytes == 0 ? " " : ", ") + HexText(range.first, 4) + "h" +
            (range.end - range.first > 1 ? "-" + HexText(range.end - 1, 4) + "h" : "");
    bytes += range.end - range.first;
  }
  if (!ranges.empty()) line += " (" + std::to_string(bytes) + (bytes == 1 ? " byte)" : " bytes)");
  WriteStandardErrorLine(line);
}

// The first of the PC's own handlers that lies in the ROM becomes INT 10h.
void TakeCapturedHandler(const std::vector<uint8_t>& image,
                         const std::vector<FarAddress>& handlers) {
  for (const FarAddress& handler : handlers) {
    uint32_t linear = handler.segment * 16u + handler.offset;
    if (linear < RomAddress || linear - RomAddress >= image.size()) continue;
    WriteMemoryWord(VideoVector * 4u, handler.offset);
    WriteMemoryWord(VideoVector * 4u + 2, handler.segment);
    if (Tracing()) {
      WriteStandardErrorLine("pcsim: rom initialisation hooked no INT 10h; the PC's handler " +
                             HexText(handler.segment, 4) + ":" + HexText(handler.offset, 4) +
                             " answers it");
    }
    return;
  }
}

}  // namespace

void InstallVideoRom(const std::vector<uint8_t>& image, const std::string& source,
                     const std::vector<FarAddress>& handlers) {
  RemoveVideoRom();
  uint32_t trap = option_rom::EmulatorTrapAt([&image](uint32_t at) { return image[at]; },
                                             static_cast<uint32_t>(image.size()));
  if (trap != 0) {
    throw std::runtime_error("video ROM " + ShownPath(source) +
                             ": it is DOSBox's own video BIOS, a stub whose calls trap out to "
                             "DOSBox (FE 38h at C000:" +
                             HexText(trap, 4) +
                             "h), which no other machine can run; a capture's answers are what "
                             "there is of it");
  }
  AdapterChoice adapter = ChooseAdapter(image);
  if (adapter.model == nullptr)
    throw std::runtime_error("video ROM " + ShownPath(source) + ": " + adapter.refusal);
  ResetRomBus(*adapter.model, adapter.header);
  // Written into RAM, so the ROM can keep variables in its own segment.
  for (std::size_t i = 0; i < image.size(); ++i) {
    WriteMemory(RomAddress + static_cast<uint32_t>(i), image[i]);
  }
  WriteMemoryWord(EquipmentWordAt, EquipmentColour80x25);
  WriteMemoryWord(MemorySizeAt, ConventionalMemoryKb);
  PlacePmmHeader();
  StartRomCpu();
  // AX names the device's bus, device and function; an ISA card's ROM
  // gets 0, as SeaBIOS gives it.
  uint16_t ax = adapter.model->onPci ? AdapterBusDeviceFunction : 0;
  OpenRomCall(RomCall::Initialisation);
  WatchWrites(RomAddress, RomAddress + static_cast<uint32_t>(image.size()));
  RomRun run = RunRomInitialisation(RomSegment, InitialisationEntry, ax);
  CloseRomCall();
  TraceRun("initialisation");
  if (!run.completed) {
    RemoveVideoRom();
    throw std::runtime_error("video ROM " + ShownPath(source) +
                             ": its initialisation (C000:0003) stopped: " + run.fault);
  }
  if (VideoVectorValue() == 0) TakeCapturedHandler(image, handlers);
  if (VideoVectorValue() == 0) {
    RemoveVideoRom();
    throw std::runtime_error(
        "video ROM " + ShownPath(source) + ": its initialisation installed no INT 10h handler" +
        (handlers.empty() ? "" : ", and the capture's INT 10h and INT 6Dh lie outside it"));
  }
  // Then the system BIOS turns the text console on through the ROM (mode
  // 3), as SeaBIOS does before it boots: the ROM sets the BIOS data area's
  // video fields and the VGA's registers there, which its later calls
  // read. A ROM that does not come back from it is left to stop at the
  // program's first call, which names that call.
  RegisterSet textMode;
  textMode.ax = video_function::StandardTextMode;  // AH = 0: set the mode in AL
  RegisterSet ignored;
  OpenRomCall(RomCall::ModeSet);
  const std::string bootCall = "INT 10h AX=0003h from the system BIOS";
  bool cameBack = RunRomInterrupt(VideoVector, textMode, ignored).completed;
  TraceRun(bootCall);
  // Before it boots, the system BIOS makes the ROM read-only, so a stray
  // write into it (a planar pixel 128K past the window lands at C0000h and
  // up) is lost as on the real machine instead of changing the ROM's code.
  uint32_t locked = (static_cast<uint32_t>(image.size()) + ShadowLockBytes - 1) / ShadowLockBytes *
                    ShadowLockBytes;
  TraceSelfWrites(TakeWatchedWrites());
  WriteProtect(RomAddress, RomAddress + locked);
  RomInstalled = true;
  ModeSet = 0;
  // A mode 3 that did not come back leaves the display to the first call.
  if (cameBack) {
    RomBudget spent = ChargeDisplay();
    if (spent != RomBudget::Left) {
      RemoveVideoRom();
      throw std::runtime_error("video ROM " + ShownPath(source) + ": " + bootCall +
                               " stopped: " + RomBudgetFault(spent) + HandlerText());
    }
    ShowEmulatedDisplay();
  }
  CloseRomCall();
}

void InstallCapturedRom(const CapturedRom& rom, const std::string& source) {
  std::vector<FarAddress> handlers;
  for (const std::optional<FarAddress>& vector : {rom.int10Vector, rom.int6dVector}) {
    if (vector) handlers.push_back(*vector);
  }
  InstallVideoRom(rom.image, source, handlers);
}

std::string RegisterText(const UnmodelledRegister& name) {
  return "port " + HexText(name.port, 3) + "h" +
         (name.index < 0 ? "" : " index " + HexText(static_cast<unsigned>(name.index), 2) + "h");
}

std::map<UnmodelledRegister, PortUse> TakeUnmodelledSinceInstall() {
  std::map<UnmodelledRegister, PortUse> used;
  used.swap(Unmodelled);
  return used;
}

std::string UnmodelledHardwareReport() {
  if (Unmodelled.empty()) return "";
  constexpr std::size_t MostNamed = 8;
  std::string names;
  std::size_t named = 0;
  for (const auto& [name, use] : Unmodelled) {
    if (named == MostNamed) {
      names += ", and " + std::to_string(Unmodelled.size() - MostNamed) + " more";
      break;
    }
    names += (named++ == 0 ? "" : ", ") + RegisterText(name);
  }
  return "this ROM used hardware the ROM machine does not model: " + names +
         "; its answers may differ from the card's";
}

bool VideoRomInstalled() {
  return RomInstalled;
}

void RemoveVideoRom() {
  RomInstalled = false;
  Unmodelled.clear();
  StopRomCpu();
  ReleaseRomBus();
}

void AnswerRomVideoBios(const RegisterSet& in, RegisterSet& out) {
  // Written out only for a trace or a stop: a mode walk makes thousands of
  // calls, each of which would allocate it.
  auto call = [ax = in.ax] { return "INT 10h AX=" + HexText(ax, 4) + "h"; };
  // A mode set is held by its own budget alone: it costs what the new frame
  // holds, and the programs set one mode between two keys.
  bool modeSet = (in.ax >> 8) == 0 || in.ax == vbe_function::SetMode;
  OpenRomCall(modeSet ? RomCall::ModeSet : RomCall::Service);
  RomRun run = RunRomInterrupt(VideoVector, in, out);
  TraceRun(Tracing() ? call() : std::string());
  if (!run.completed) {
    // A break ends the run as Ctrl-C at a question does.
    int code = BreakRequested() ? InterruptExitCode : MachineFaultExitCode;
    StopMachine(code, "the video ROM stopped in " + call() + ": " + run.fault);
  }
  if (in.ax == vbe_function::SetMode && out.ax == vbe_function::Answered) {
    ModeSet = in.bx & vbe_function::ModeNumberBits;
  }
  RomBudget spent = ChargeDisplay();
  if (spent != RomBudget::Left) {
    StopMachine(MachineFaultExitCode, "the video ROM stopped in " + call() + ": " +
                                          RomBudgetFault(spent) + HandlerText());
  }
  ShowEmulatedDisplay();
  CloseRomCall();
}

}  // namespace pcsim
