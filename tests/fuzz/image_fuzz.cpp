// The profile image reader on raw bytes: every input is read or refused
// with a one-line ProfileFault, never read beyond its end. An image that
// is read starts a machine, and written again gives the same bytes, since
// one profile has one image only.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/host/machine.h"
#include "platform/host/profile/profile_fault.h"
#include "platform/host/profile/profile_image.h"
#include "tests/fuzz/fuzz_run.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  pcsim::MachineProfile profile;
  try {
    profile = pcsim::ReadProfileImage(data, size);
  } catch (const pcsim::ProfileFault& fault) {
    std::string line = fault.what();
    if (line.size() > 200) std::abort();
    for (char c : line) {
      if (c < 0x20 || c > 0x7E) std::abort();
    }
    fuzz::FinishRun("refused: " + line, false);
    return 0;
  }
  if (pcsim::WriteProfileImage(profile) != std::vector<uint8_t>(data, data + size)) std::abort();
  pcsim::StartMachineWith(profile);
  fuzz::FinishRun("started");
  return 0;
}
