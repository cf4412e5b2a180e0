#include "tests/qemu/boot_floppy.h"

#include <cstdint>
#include <stdexcept>

#include "tests/qemu/payload_layout.h"

namespace {

constexpr std::size_t SectorBytes = 512;
constexpr std::size_t FloppyBytes = 1474560;
constexpr std::size_t PayloadBytesMost = 0x10000;

void PutWord(std::string& bytes, std::size_t at, std::size_t value) {
  bytes[at] = static_cast<char>(value & 0xFF);
  bytes[at + 1] = static_cast<char>(value >> 8 & 0xFF);
}

std::size_t Sectors(std::size_t bytes) {
  return (bytes + SectorBytes - 1) / SectorBytes;
}

}  // namespace

std::string BootFloppyImage(const FloppyContents& contents) {
  if (contents.bootSector.size() != SectorBytes) {
    throw std::runtime_error("the boot sector is not 512 bytes");
  }
  if (contents.standIn.empty() || contents.standIn.size() > payload::KernelBytesMost) {
    throw std::runtime_error("the stand-in DOS is empty or bigger than 32K");
  }
  if (contents.tail.size() > 126) throw std::runtime_error("the command tail is over 126 bytes");

  std::string header(payload::HeaderBytes, '\0');
  for (int i = 0; i < 4; ++i) header[i] = static_cast<char>(payload::Magic[i]);
  PutWord(header, payload::FlagsAt, contents.pauseAtBell ? payload::PauseAtBell : 0);
  header[payload::TailAt] = static_cast<char>(contents.tail.size());
  header.replace(payload::TailAt + 1, contents.tail.size(), contents.tail);
  header[payload::TailAt + 1 + contents.tail.size()] = '\r';

  std::string payloadBytes = header;
  auto place = [&](uint16_t field, const std::string& part) {
    PutWord(payloadBytes, field, payloadBytes.size());
    PutWord(payloadBytes, field + 2, part.size());
    payloadBytes += part;
  };
  place(payload::ProgramAt, contents.program);
  place(payload::InputAt, contents.input);
  place(payload::OverlayAt, contents.overlay);
  if (payloadBytes.size() > PayloadBytesMost) {
    throw std::runtime_error("the program, its input and the overlay exceed 64K");
  }

  std::string image = contents.bootSector;
  std::size_t kernelSectors = Sectors(contents.standIn.size());
  std::size_t totalSectors = kernelSectors + Sectors(payloadBytes.size());
  PutWord(image, payload::KernelSectorsAt, kernelSectors);
  PutWord(image, payload::TotalSectorsAt, totalSectors);
  image += contents.standIn;
  image.resize(SectorBytes * (1 + kernelSectors), '\0');
  image += payloadBytes;
  image.resize(FloppyBytes, '\0');
  return image;
}
