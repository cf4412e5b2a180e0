// The programs on a video ROM built from the fuzz input: a valid header and
// an initialisation that hooks INT 10h, then handler bytes from the input
// at C000:0040 (and, when the input asks, bytes of its own run by the
// initialisation first). The program, its command tail and its keys come
// from the input too. Every run ends: the program returns or exits, its
// keys run out, or the ROM machine stops it (a fault, a budget spent), in
// the initialisation (std::runtime_error) or in a call (RunToEnd gives the
// stop back). A signal, a hang or a sanitizer report is a finding.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/host/machine.h"
#include "platform/host/pcsim.h"
#include "platform/host/program_memory.h"
#include "platform/host/rom/rom_budget.h"
#include "platform/host/rom/rom_image.h"
#include "platform/host/rom/rom_machine.h"
#include "tests/fuzz/fuzz_input.h"

// The four programs' entries, renamed in their libraries for this target.
void RunScrhunt();
void RunProbex();
void RunOrva();
void RunVidcap();

namespace {

constexpr std::size_t ImageBytes = 8 * 512;
constexpr std::size_t InitialisationAt = 3;
constexpr std::size_t HandlerAt = 0x40;
constexpr std::size_t MostPreludeBytes = HandlerAt - InitialisationAt - 20;
constexpr std::size_t LongestKeyStream = 256;
// Budgets small enough that a ROM which spends them all still leaves the
// fuzzer many runs a second; what they guard is the same at any size.
constexpr uint64_t FuzzCallSteps = 200'000;
constexpr uint64_t FuzzRunSteps = 2'000'000;

// xor ax,ax; mov ds,ax; mov [0040h],0040h; mov [0042h],C000h; retf
const std::vector<uint8_t> HooksVideo = {0x31, 0xC0, 0x8E, 0xD8, 0xC7, 0x06, 0x40, 0x00, 0x40,
                                         0x00, 0xC7, 0x06, 0x42, 0x00, 0x00, 0xC0, 0xCB};

std::vector<uint8_t> RomImage(fuzz::FuzzInput& in, bool prelude) {
  std::vector<uint8_t> image(ImageBytes, 0);
  image[0] = 0x55;
  image[1] = 0xAA;
  image[2] = ImageBytes / 512;
  std::size_t at = InitialisationAt;
  if (prelude) {
    for (uint8_t byte : in.Bytes(MostPreludeBytes)) image[at++] = byte;
  }
  for (uint8_t byte : HooksVideo) image[at++] = byte;
  std::size_t handlerLength = in.Word() % (ImageBytes - HandlerAt);
  for (std::size_t i = 0; i < handlerLength; ++i) image[HandlerAt + i] = in.Byte();
  unsigned sum = 0;
  for (std::size_t i = 0; i + 1 < image.size(); ++i) sum += image[i];
  image.back() = static_cast<uint8_t>(256 - sum % 256);
  return image;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::FuzzInput in(data, size);
  uint8_t choice = in.Byte();
  std::vector<uint8_t> image = RomImage(in, (choice & 4) != 0);
  std::vector<uint8_t> tail = in.Bytes(pcsim::LongestCommandTail);
  std::string keys = in.Rest(LongestKeyStream);
  pcsim::LimitRomBudgets(FuzzCallSteps, FuzzRunSteps);
  try {
    pcsim::StartMachineWith(pcsim::MachineProfile{});
    pcsim::InstallVideoRom(pcsim::CheckedRomImage(image, "fuzz"), "fuzz");
  } catch (const std::runtime_error&) {
    return 0;  // refused, as a program would be before it starts
  }
  pcsim::SetCommandTail(std::string(tail.begin(), tail.end()));
  pcsim::UseStringConsole(keys);
  void (*const programs[])() = {RunScrhunt, RunProbex, RunOrva, RunVidcap};
  pcsim::RunToEnd(programs[choice & 3]);
  return 0;
}
