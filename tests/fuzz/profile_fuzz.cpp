// The machine profile reader on raw bytes: every input is read or refused
// with a ProfileFault, and a profile that is read starts a machine. A fault
// is one line of printable ASCII and of bounded length (64 levels of keys
// cut to 60 characters each, and the fault itself). What the pcsim command
// shows of a profile read is printable lines, whatever its bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/host/machine.h"
#include "platform/host/machine_summary.h"
#include "platform/host/profile/machine_profile.h"
#include "platform/host/profile/profile_fault.h"
#include "tests/fuzz/fuzz_run.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  pcsim::MachineProfile profile;
  try {
    profile = pcsim::ReadMachineProfile(text);
  } catch (const pcsim::ProfileFault& fault) {
    std::string line = fault.what();
    if (line.size() > 8192) std::abort();
    for (char c : line) {
      if (c < 0x20 || c > 0x7E) std::abort();
    }
    fuzz::FinishRun("refused: " + line, false);
    return 0;
  }
  pcsim::StartMachineWith(profile);
  std::string shown =
      pcsim::MachineSummary(profile) + pcsim::MachineTable({pcsim::MachineRowOf("fuzz", profile)});
  for (char c : shown) {
    if (c != '\n' && (c < 0x20 || c > 0x7E)) std::abort();
  }
  fuzz::FinishRun("started");
  return 0;
}
