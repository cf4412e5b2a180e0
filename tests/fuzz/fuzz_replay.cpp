// The put-back check: a fuzz target's entry on inputs one after another
// must leave each as a machine fresh from the process's start would.
//   TARGET_replay FILE_OR_FOLDER...
// Each input runs first alone in a process of its own (forked before this
// one ran anything), then all of them here in order and again in reverse,
// each after the others; what the machine shows at the end of every run
// (how it ended, the console, the calls, memory, video memory, display,
// keyboard buffer) must be the same each time. Prints the inputs that
// differ and what differs; exits 1 then, 2 on a bad argument.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/host/hardware/memory.h"
#include "platform/host/hardware/rom_bus.h"
#include "tests/fuzz/fuzz_run.h"
#include "tests/support/test_machine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size);

namespace {

// FNV-1a, 64 bits: enough to tell two machines apart.
class Digest {
 public:
  void Add(const void* bytes, std::size_t count) {
    const auto* at = static_cast<const uint8_t*>(bytes);
    for (std::size_t i = 0; i < count; ++i) value_ = (value_ ^ at[i]) * 0x100000001B3u;
  }
  void Add(const std::string& text) {
    Add(text.data(), text.size());
    Add(static_cast<uint64_t>(text.size()));
  }
  void Add(uint64_t number) { Add(&number, sizeof number); }
  std::string Hex() const {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value_));
    return text;
  }

 private:
  uint64_t value_ = 0xCBF29CE484222325u;
};

void AddRegisters(Digest& digest, const RegisterSet& r) {
  for (uint16_t word : {r.ax, r.bx, r.cx, r.dx, r.bp, r.si, r.di, r.flags, r.ds, r.es}) {
    digest.Add(word);
  }
}

// One field a part of the machine: "end=... console=... ...". A run that
// started no machine shows how it ended alone.
std::string MachineSeen(const std::string& end, bool started) {
  std::vector<std::pair<const char*, Digest>> parts;
  auto part = [&parts](const char* name) -> Digest& {
    return parts.emplace_back(name, Digest()).second;
  };
  part("end").Add(end);
  if (!started) return "end=" + parts[0].second.Hex();
  part("console").Add(pcsim::ConsoleOutput());
  Digest& calls = part("calls");
  for (const pcsim::CallRecord& call : pcsim::CallLog()) {
    calls.Add(call.vector);
    AddRegisters(calls, call.in);
    AddRegisters(calls, call.out);
  }
  Digest& memory = part("memory");
  for (uint32_t linear = 0; linear < pcsim::MemoryBytes; ++linear) {
    uint8_t byte = pcsim::MemoryByte(linear);
    memory.Add(&byte, 1);
  }
  Digest& video = part("video");
  uint32_t videoBytes = pcsim::VideoMemorySize();
  video.Add(videoBytes);
  if (const uint8_t* bytes = pcsim::VideoMemoryAt(0, videoBytes)) video.Add(bytes, videoBytes);
  Digest& display = part("display");
  display.Add(pcsim::DisplayReport());
  pcsim::ForEachLitPixel([&display](int x, int y, uint32_t value) {
    display.Add(static_cast<uint64_t>(x) << 32 | static_cast<uint32_t>(y));
    display.Add(value);
  });
  Digest& keys = part("keys");
  for (uint16_t word : pcsim::KeyboardBufferWords()) keys.Add(word);
  std::string line;
  for (const auto& [name, digest] : parts) line += std::string(name) + "=" + digest.Hex() + " ";
  line.pop_back();
  return line;
}

std::string Seen;

void Look(const std::string& end, bool started) {
  Seen = MachineSeen(end, started);
}

std::string Run(const std::vector<uint8_t>& input) {
  Seen.clear();
  LLVMFuzzerTestOneInput(input.data(), input.size());
  return Seen;
}

// The input run alone, in a child of this process before it ran any.
std::string RunFresh(const std::vector<uint8_t>& input) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return "no pipe";
  pid_t child = fork();
  if (child == 0) {
    close(pipeEnds[0]);
    std::string seen = Run(input);
    ssize_t written = write(pipeEnds[1], seen.data(), seen.size());
    _exit(written == static_cast<ssize_t>(seen.size()) ? 0 : 1);
  }
  close(pipeEnds[1]);
  std::string seen;
  char buffer[512];
  ssize_t got;
  while ((got = read(pipeEnds[0], buffer, sizeof buffer)) > 0) seen.append(buffer, got);
  close(pipeEnds[0]);
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0) {
    return "the fresh run failed";
  }
  return seen;
}

// The fields of `seen` that differ from `fresh`.
std::string Differences(const std::string& fresh, const std::string& seen) {
  std::string differ;
  std::size_t a = 0;
  std::size_t b = 0;
  while (a < fresh.size() && b < seen.size()) {
    std::size_t aEnd = std::min(fresh.find(' ', a), fresh.size());
    std::size_t bEnd = std::min(seen.find(' ', b), seen.size());
    std::string field = fresh.substr(a, aEnd - a);
    if (field != seen.substr(b, bEnd - b)) differ += " " + field.substr(0, field.find('='));
    a = aEnd + 1;
    b = bEnd + 1;
  }
  return differ.empty() ? " " + seen : differ;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> names;
  for (int i = 1; i < argc; ++i) {
    std::filesystem::path path = argv[i];
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
      for (const auto& entry : std::filesystem::directory_iterator(path)) {
        if (entry.is_regular_file()) names.push_back(entry.path().string());
      }
    } else if (std::filesystem::is_regular_file(path, error)) {
      names.push_back(path.string());
    } else {
      std::fprintf(stderr, "%s: no such file or folder\n", argv[i]);
      return 2;
    }
  }
  std::sort(names.begin(), names.end());
  if (names.empty()) {
    std::fprintf(stderr, "usage: %s FILE_OR_FOLDER... (no inputs given)\n", argv[0]);
    return 2;
  }
  std::vector<std::vector<uint8_t>> inputs;
  for (const std::string& name : names) {
    std::ifstream file(name, std::ios::binary);
    inputs.emplace_back(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }
  fuzz::LookAtFinishedRun = Look;
  std::vector<std::string> fresh;
  for (const auto& input : inputs) fresh.push_back(RunFresh(input));
  int differing = 0;
  auto compare = [&](std::size_t i, const char* when) {
    std::string seen = Run(inputs[i]);
    if (seen == fresh[i]) return;
    ++differing;
    std::printf("%s %s: not as fresh:%s\n", names[i].c_str(), when,
                Differences(fresh[i], seen).c_str());
  };
  for (std::size_t i = 0; i < inputs.size(); ++i) compare(i, "in order");
  for (std::size_t i = inputs.size(); i-- > 0;) compare(i, "in reverse");
  std::printf("%zu inputs, %d runs not as fresh\n", inputs.size(), differing);
  return differing == 0 ? 0 : 1;
}
