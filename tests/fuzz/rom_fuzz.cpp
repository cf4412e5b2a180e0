// The programs on a video ROM built from the fuzz input: a valid header
// (with PCI data for one of the display devices the ROM machine emulates,
// or none) and an initialisation that hooks INT 10h, then handler bytes
// from the input at C000:0040 (and, when the input asks, bytes of its own
// run by the initialisation first). The program, its command tail and its keys come
// from the input too. Every run ends: the program returns or exits, its
// keys run out, or the ROM machine stops it (a fault, a budget spent), in
// the initialisation (std::runtime_error) or in a call (RunToEnd gives the
// stop back). A signal, a hang or a sanitizer report is a finding.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/program.h"  // RunScrhunt, RunProbex, RunOrva, RunVidcap
#include "platform/host/machine.h"
#include "platform/host/program_memory.h"
#include "platform/host/rom/rom_budget.h"
#include "platform/host/rom/rom_image.h"
#include "platform/host/rom/rom_machine.h"
#include "tests/fuzz/fuzz_input.h"
#include "tests/fuzz/fuzz_run.h"
#include "tests/support/test_machine.h"

namespace {

constexpr std::size_t ImageBytes = 8 * 512;
constexpr std::size_t InitialisationAt = 3;
// The entry jumps over the header's PCI data pointer at 18h to here.
constexpr std::size_t InitialisationCodeAt = 0x20;
constexpr std::size_t HandlerAt = 0x40;
constexpr std::size_t PciDataPointerAt = 0x18;
constexpr std::size_t PciDataAt = ImageBytes - 0x20;
constexpr std::size_t LongestHandler = PciDataAt - HandlerAt;
constexpr std::size_t LongestKeyStream = 256;
// Budgets small enough that a ROM which spends them all still leaves the
// fuzzer thousands of runs a second (most random handlers loop until the
// budget stops them, in the boot's mode set and again in the first call);
// what they guard is the same at any size. The steps of a service free of
// the run's budget are cut in the same measure, so that the run's budget
// is still spent by calls that each keep within their own.
constexpr uint64_t FuzzCallSteps = 20'000;
constexpr uint64_t FuzzRunSteps = 200'000;
constexpr uint64_t FuzzFreeCallSteps = 6'500;

// xor ax,ax; mov ds,ax; mov [0040h],0040h; mov [0042h],C000h; retf
const std::vector<uint8_t> HooksVideo = {0x31, 0xC0, 0x8E, 0xD8, 0xC7, 0x06, 0x40, 0x00, 0x40,
                                         0x00, 0xC7, 0x06, 0x42, 0x00, 0x00, 0xC0, 0xCB};
constexpr std::size_t MostPreludeBytes = HandlerAt - InitialisationCodeAt - 17;

// The PCI devices whose ROM builds the ROM machine runs (vendor, device),
// after "no PCI data": QEMU's ISA VGA.
constexpr uint16_t Devices[][2] = {{0x1234, 0x1111}, {0x15AD, 0x0405}, {0x1B36, 0x0100},
                                   {0x1AF4, 0x1050}, {0x1013, 0x00B8}, {0x1002, 0x5159}};
constexpr std::size_t DeviceChoices = sizeof Devices / sizeof Devices[0] + 1;

void PutWord(std::vector<uint8_t>& image, std::size_t at, uint16_t value) {
  image[at] = static_cast<uint8_t>(value);
  image[at + 1] = static_cast<uint8_t>(value >> 8);
}

// "PCIR", vendor, device, the structure's length, class 030000h (VGA).
void PutPciData(std::vector<uint8_t>& image, const uint16_t device[2]) {
  const char signature[] = "PCIR";
  for (std::size_t i = 0; i < 4; ++i) image[PciDataAt + i] = static_cast<uint8_t>(signature[i]);
  PutWord(image, PciDataAt + 4, device[0]);
  PutWord(image, PciDataAt + 6, device[1]);
  PutWord(image, PciDataAt + 0x0A, 0x18);
  image[PciDataAt + 0x0F] = 0x03;
  PutWord(image, PciDataAt + 0x10, ImageBytes / 512);
  PutWord(image, PciDataPointerAt, PciDataAt);
}

std::vector<uint8_t> RomImage(fuzz::FuzzInput& in, uint8_t choice) {
  std::vector<uint8_t> image(ImageBytes, 0);
  image[0] = 0x55;
  image[1] = 0xAA;
  image[2] = ImageBytes / 512;
  image[InitialisationAt] = 0xEB;  // jmp short InitialisationCodeAt
  image[InitialisationAt + 1] = InitialisationCodeAt - (InitialisationAt + 2);
  std::size_t at = InitialisationCodeAt;
  if ((choice & 4) != 0) {
    for (uint8_t byte : in.Bytes(MostPreludeBytes)) image[at++] = byte;
  }
  for (uint8_t byte : HooksVideo) image[at++] = byte;
  std::size_t device = (choice >> 3) % DeviceChoices;
  if (device != 0) PutPciData(image, Devices[device - 1]);
  std::size_t handlerLength = in.Word() % (LongestHandler + 1);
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
  std::vector<uint8_t> image = RomImage(in, choice);
  std::vector<uint8_t> tail = in.Bytes(pcsim::LongestCommandTail);
  std::string keys = in.Rest(LongestKeyStream);
  pcsim::LimitRomBudgets(FuzzCallSteps, FuzzRunSteps, FuzzFreeCallSteps);
  try {
    pcsim::StartMachineWith(pcsim::MachineProfile{});
    pcsim::InstallVideoRom(pcsim::CheckedRomImage(image, "fuzz"), "fuzz");
  } catch (const std::runtime_error& fault) {
    // Refused, as a program would be before it starts.
    fuzz::FinishRun(std::string("refused: ") + fault.what());
    return 0;
  }
  pcsim::SetCommandTail(std::string(tail.begin(), tail.end()));
  pcsim::UseStringConsole(keys);
  void (*const programs[])() = {RunScrhunt, RunProbex, RunOrva, RunVidcap};
  fuzz::FinishRun(fuzz::EndText(pcsim::RunToEnd(programs[choice & 3])));
  return 0;
}
