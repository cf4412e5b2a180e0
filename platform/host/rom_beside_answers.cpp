/*
 * Compares what a captured video ROM answers when run in the emulator with the answers its profile
 * holds, and words the result as report lines. The profile's machine is started and asked first,
 * then a plain machine with the ROM installed, because both use the same memory and the second
 * start replaces the first. Each call fills one shared buffer, whose bytes are copied out so that
 * the two sets can be compared afterwards by position. If the ROM stopped in none of these calls,
 * it is also put through its mode sets to list registers beyond the model. The ROM is removed at
 * the end.
 */
#include "platform/host/rom_beside_answers.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <map>
#include <set>
#include <vector>

#include "common/bios_functions.h"
#include "common/vbe_blocks.h"
#include "platform/host/base/hex_text.h"
#include "platform/host/base/machine_stop.h"  // RunEnded
#include "platform/host/bios/video_bios.h"
#include "platform/host/hardware/memory.h"
#include "platform/host/machine.h"
#include "platform/host/profile/shown_text.h"
#include "platform/host/rom/rom_machine.h"

namespace pcsim {
namespace {

// Clear of the programs' arena and of the ROM machine's stack below 7C00h.
constexpr uint16_t BufferSegment = 0x2000;
constexpr uint32_t BufferAt = BufferSegment * 16u;
// Bounds the modes taken from the list and from the profile's own answers together.
constexpr std::size_t MostModes = 512;
constexpr std::size_t RunsALine = 8;

using VideoBios = void (*)(const RegisterSet& in, RegisterSet& out);

struct Answer {
  uint16_t ax = 0;
  std::vector<uint8_t> block;
};

// Asks into a buffer of zeros ("VBE2" first for 4F00h, as the programs
// ask); the buffer as the answer left it, and what a stop in the call said.
Answer Ask(VideoBios bios, uint16_t function, uint16_t mode, std::size_t bytes, std::string& stop) {
  // Clearing comes before each call, so bytes a handler leaves alone read as zero on both machines
  // instead of keeping the previous mode's values.
  for (std::size_t i = 0; i < bytes; ++i) WriteMemory(BufferAt + static_cast<uint32_t>(i), 0);
  if (function == vbe_function::ReturnControllerInformation) {
    for (uint32_t i = 0; i < 4; ++i) WriteMemory(BufferAt + i, static_cast<uint8_t>("VBE2"[i]));
  }
  RegisterSet in;
  in.ax = function;
  in.cx = mode;
  in.es = BufferSegment;
  // Starting from the input keeps AX defined when the call ends by an exception before it has
  // written its result.
  RegisterSet out = in;
  try {
    bios(in, out);
  } catch (const RunEnded& end) {
    stop = end.stop;
  }
  Answer answer{out.ax, {}};
  // Copied even after a stop, and before the next call clears the buffer.
  for (std::size_t i = 0; i < bytes; ++i) {
    answer.block.push_back(ReadMemory(BufferAt + static_cast<uint32_t>(i)));
  }
  return answer;
}

struct Answers {
  Answer controller;
  std::vector<Answer> modes;
  std::string stop;  // the ROM stopped in a call: what it said
};

Answers AskAll(VideoBios bios, const std::vector<uint16_t>& modes) {
  Answers answers;
  answers.controller = Ask(bios, vbe_function::ReturnControllerInformation, 0,
                           controller_block::Bytes, answers.stop);
  for (uint16_t mode : modes) {
    // Checked before each call, so the one that stopped still leaves its answer in the list and
    // the modes after it are not asked. Entry i therefore belongs to modes[i], though the list may
    // be shorter.
    if (!answers.stop.empty()) break;
    answers.modes.push_back(
        Ask(bios, vbe_function::ReturnModeInformation, mode, mode_info::Bytes, answers.stop));
  }
  return answers;
}

// The modes the profile names, in its list or with an answer of their own.
std::vector<uint16_t> ModesOf(const MachineProfile& profile) {
  std::set<uint16_t> modes;
  if (profile.vbe) {
    const std::vector<uint8_t>& list = profile.vbe->Item(VbeItem::ModeList).bytes;
    // Two bytes make a mode, low byte first: 12h 01h gives 0112h. An odd last byte is ignored.
    for (std::size_t i = 0; i + 1 < list.size() && modes.size() < MostModes; i += 2) {
      uint16_t mode = static_cast<uint16_t>(list[i] | list[i + 1] << 8);
      if (mode == EndOfModeList) break;
      modes.insert(mode);
    }
    // An answer may belong to a mode the list omits; the set drops duplicates and puts the modes
    // in ascending order.
    for (const auto& [mode, block] : profile.vbe->modes) {
      if (modes.size() < MostModes) modes.insert(mode);
    }
  }
  return {modes.begin(), modes.end()};
}

// "AX 014Fh (the answers: 004Fh)", then the runs of bytes that differ; ""
// when none does.
std::string Difference(const Answer& rom, const Answer& answer) {
  std::string text;
  if (rom.ax != answer.ax) {
    text = "AX " + HexText(rom.ax, 4) + "h (the answers: " + HexText(answer.ax, 4) + "h)";
  }
  std::size_t runs = 0;
  // Both blocks must have the same length, as they do when asked for with the same byte count.
  for (std::size_t i = 0; i < rom.block.size(); ++i) {
    if (rom.block[i] == answer.block[i]) continue;
    // The end is inclusive: differences at 10h, 11h, 12h and 20h read "differs at 10h-12h, 20h".
    std::size_t end = i;
    while (end + 1 < rom.block.size() && rom.block[end + 1] != answer.block[end + 1]) ++end;
    // Reached only when a ninth run exists, so exactly eight runs end without the dots.
    if (runs == RunsALine) {
      text += ", ...";
      break;
    }
    text += std::string(text.empty() ? "differs at "
                        : runs == 0  ? "; differs at "
                                     : ", ") +
            HexText(i, 2) + "h" + (end > i ? "-" + HexText(end, 2) + "h" : "");
    ++runs;
    i = end;
  }
  return text;
}

// Sets each mode through 4F02h, keeping video memory as it is (bit 15),
// and names the registers beyond the ROM machine's model that the mode
// sets used; back to mode 3 after them.
std::string ModeSetLine(const std::vector<uint16_t>& modes) {
  constexpr uint16_t KeepMemory = 0x8000;
  constexpr std::size_t MostNamed = 8;
  // Discards what the installation and the earlier calls recorded, so the later take holds the
  // mode sets alone.
  TakeUnmodelledSinceInstall();
  try {
    for (uint16_t mode : modes) {
      RegisterSet in;
      in.ax = vbe_function::SetMode;
      in.bx = static_cast<uint16_t>(mode | KeepMemory);
      RegisterSet out = in;
      AnswerRomVideoBios(in, out);
    }
  } catch (const RunEnded& end) {
    return "ROM stopped:      " + end.stop + "\n";
  }
  // Taken before the return to mode 3, whose own register use would otherwise be counted.
  std::map<UnmodelledRegister, PortUse> used = TakeUnmodelledSinceInstall();
  RegisterSet text;
  text.ax = video_function::StandardTextMode;
  RegisterSet ignored = text;
  try {
    AnswerRomVideoBios(text, ignored);
  } catch (const RunEnded&) {
    // Back to text only for what comes next: a stop there changes no line here.
  }
  std::string line = "ROM's mode sets:  4F02h for " + std::to_string(modes.size()) +
                     (modes.size() == 1 ? " mode" : " modes");
  if (used.empty()) return line + ": every register they used is modelled\n";
  line += ": beyond the ROM machine's model,";
  std::size_t named = 0;
  for (const auto& [name, use] : used) {
    if (named == MostNamed) {
      line += ", and " + std::to_string(used.size() - MostNamed) + " more";
      break;
    }
    line += std::string(named++ == 0 ? " " : ", ") + RegisterText(name) + " (in " +
            std::to_string(use.reads) + ", out " + std::to_string(use.writes) + ")";
  }
  return line + "\n";
}

}  // namespace

std::string RomBesideAnswers(const MachineProfile& profile, const std::string& source) {
  if (!profile.videoRom) return "";
  std::vector<uint16_t> modes = ModesOf(profile);
  // These answers have to be gathered before the ROM's machine is started below.
  StartMachineWith(profile);
  Answers answers = AskAll(AnswerVideoBios, modes);
  std::string lines;
  try {
    StartMachineWith(MachineProfile{});
    InstallCapturedRom(*profile.videoRom, source);
  } catch (const std::exception& fault) {
    return "ROM's answers:    none: " + std::string(fault.what()) + "\n";
  }
  Answers rom = AskAll(AnswerRomVideoBios, modes);
  lines += "ROM machine:      PCSIM_MACHINE=rom:" + ShownPath(source) +
           " runs this ROM; beside the profile's answers:\n";
  std::string controller = Difference(rom.controller, answers.controller);
  lines +=
      "ROM's 4F00h:      " + (controller.empty() ? "the same block as the profile's" : controller) +
      "\n";
  std::string differing;
  std::size_t same = 0;
  // Runs over the ROM's answers, which are fewer than the modes after a stop; the count of equal
  // blocks then stays below the total.
  for (std::size_t i = 0; i < rom.modes.size(); ++i) {
    std::string difference = Difference(rom.modes[i], answers.modes[i]);
    if (difference.empty()) {
      ++same;
    } else {
      std::string mode = HexText(modes[i], 3) + "h";
      // Pads the mode to 16 columns after the indent of two, in line with the text after the
      // 18-column labels: "112h" gets 12 spaces.
      differing += "  " + mode + std::string(16 - mode.size(), ' ') + difference + "\n";
    }
  }
  if (!modes.empty()) {
    lines += "ROM's 4F01h:      the same blocks as the profile's for " +
             (same == modes.size() ? "all " + std::to_string(same)
                                   : std::to_string(same) + " of " + std::to_string(modes.size())) +
             (modes.size() == 1 ? " mode" : " modes") + "\n" + differing;
  }
  // A ROM that has already stopped is not asked to set modes.
  if (!rom.stop.empty()) {
    lines += "ROM stopped:      " + rom.stop + "\n";
  } else if (!modes.empty()) {
    lines += ModeSetLine(modes);
  }
  RemoveVideoRom();
  return lines;
}

}  // namespace pcsim
