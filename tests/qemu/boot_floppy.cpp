#include "tests/qemu/boot_floppy.h"

#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

#include "tests/qemu/payload_layout.h"

namespace {

constexpr std::size_t SectorBytes = 512;
constexpr std::size_t FloppyBytes = 1474560;
constexpr std::size_t PayloadBytesMost = 0x10000;

// Bits above the low 16 are dropped, and both bytes must already exist in the string.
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
  if (contents.runs.empty()) throw std::runtime_error("there is no program to run");

  std::string payloadBytes(payload::HeaderBytes + contents.runs.size() * payload::RunBytes, '\0');
  for (int i = 0; i < 4; ++i) payloadBytes[i] = static_cast<char>(payload::Magic[i]);
  PutWord(payloadBytes, payload::FlagsAt, contents.pauseAtBell ? payload::PauseAtBell : 0);
  PutWord(payloadBytes, payload::RunCountAt, contents.runs.size());
  // The offset is the payload's end before the append, so the words are written first. An offset
  // past 64K would be cut here, but the size check after the loop then throws.
  auto place = [&](std::size_t field, const std::string& part) {
    PutWord(payloadBytes, field, payloadBytes.size());
    PutWord(payloadBytes, field + 2, part.size());
    payloadBytes += part;
  };
  place(payload::OverlayAt, contents.overlay);
  std::vector<std::pair<const std::string*, std::size_t>> programs;  // each placed once
  for (std::size_t run = 0; run < contents.runs.size(); ++run) {
    const FloppyRun& row = contents.runs[run];
    // With the length byte and the carriage return, 126 characters fill the record's 128 tail
    // bytes exactly.
    if (row.tail.size() > 126) throw std::runtime_error("a command tail is over 126 bytes");
    std::size_t record = payload::RunTableAt + run * payload::RunBytes;
    payloadBytes[record + payload::RunTailAt] = static_cast<char>(row.tail.size());
    payloadBytes.replace(record + payload::RunTailAt + 1, row.tail.size(), row.tail);
    payloadBytes[record + payload::RunTailAt + 1 + row.tail.size()] = '\r';
    std::size_t program = 0;
    while (program < programs.size() && *programs[program].first != row.program) ++program;
    if (program == programs.size()) {
      place(record + payload::RunProgramAt, row.program);
      programs.emplace_back(&row.program, record);
    } else {
      // A repeated program shares the first copy: its offset and size words are taken from that
      // run's record.
      for (std::size_t at = 0; at < 4; ++at) {
        payloadBytes[record + payload::RunProgramAt + at] =
            payloadBytes[programs[program].second + payload::RunProgramAt + at];
      }
    }
    place(record + payload::RunInputAt, row.input);
  }
  if (payloadBytes.size() > PayloadBytesMost) {
    throw std::runtime_error("the programs, their inputs and the overlay exceed 64K");
  }

  std::string image = contents.bootSector;
  std::size_t kernelSectors = Sectors(contents.standIn.size());
  std::size_t totalSectors = kernelSectors + Sectors(payloadBytes.size());
  PutWord(image, payload::KernelSectorsAt, kernelSectors);
  PutWord(image, payload::TotalSectorsAt, totalSectors);
  image += contents.standIn;
  image.resize(SectorBytes * (1 + kernelSectors), '\0');
  image += payloadBytes;
  // This only pads: the parts take at most 1 + 64 + 128 of the 2880 sectors.
  image.resize(FloppyBytes, '\0');
  return image;
}
