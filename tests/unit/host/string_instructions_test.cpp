// Every form of the string instructions, run by the ROM machine in a ROM's
// INT 10h handler, does what QEMU's processor did with the same probe
// (tools/qemu-reference/string_probe.S, its lines recorded in
// tests/rom_reference/string-instructions.txt by record-strings.sh): the
// data OUTS sent, the registers and flags after each, the bytes INS, MOVS
// and STOS wrote, the registers OUTS reached.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host_test_support.h"
#include "platform/host/base/trace_switch.h"
#include "support/handmade_rom.h"

namespace pcsim {
namespace {

constexpr std::size_t ProbeAt = 0x50;

std::vector<std::string> RecordedLines() {
  std::ifstream file(std::string(ZT_ROM_REFERENCE_DIR) + "/string-instructions.txt");
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(file, line)) {
    if (line.rfind("# ", 0) != 0 && line.rfind("qemu ", 0) != 0) lines.push_back(line);
  }
  return lines;
}

// The probe at C005:0000, so that its offsets are the ones it has on QEMU
// (1000:0000), reached from the handler at C000:0040 with a far jump; the
// boot's mode 3 is answered before it.
std::vector<uint8_t> ProbeRom() {
  std::ifstream file(ZT_STRING_PROBE, std::ios::binary);
  std::vector<uint8_t> probe((std::istreambuf_iterator<char>(file)),
                             std::istreambuf_iterator<char>());
  std::vector<uint8_t> image((ProbeAt + probe.size() + 1 + 511) / 512 * 512, 0);
  image[0] = 0x55;
  image[1] = 0xAA;
  image[2] = static_cast<uint8_t>(image.size() / 512);
  std::vector<uint8_t> init = handmade_rom::HooksVideoPastTheBootMode();
  std::copy(init.begin(), init.end(), image.begin() + 3);
  const uint8_t jumpFar[] = {0xEA, 0x00, 0x00, 0x05, 0xC0};
  std::copy(std::begin(jumpFar), std::end(jumpFar), image.begin() + handmade_rom::HandlerAt);
  std::copy(probe.begin(), probe.end(), image.begin() + ProbeAt);
  unsigned sum = 0;
  for (std::size_t i = 0; i + 1 < image.size(); ++i) sum += image[i];
  image.back() = static_cast<uint8_t>(256 - sum % 256);
  return image;
}

TEST(StringInstructions, RunAsQemuRunsThem) {
  std::vector<std::string> qemu = RecordedLines();
  ASSERT_FALSE(qemu.empty());
  std::string trace = TracedVideoCall(ProbeRom(), 0x4F00);
  const std::string debug = "pcsim: rom debug: ";
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < trace.size();) {
    std::size_t end = trace.find('\n', at);
    if (end == std::string::npos) end = trace.size();
    std::string line = trace.substr(at, end - at);
    if (line.rfind(debug, 0) == 0) lines.push_back(line.substr(debug.size()));
    at = end + 1;
  }
  ASSERT_EQ(lines.size(), qemu.size()) << trace;
  for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i], qemu[i]);
}

}  // namespace
}  // namespace pcsim
