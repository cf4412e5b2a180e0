// A build tool: reads a built-in profile with every check (a faulty one
// stops the build) and writes the image of the profile read, which the
// programs read at every start without parsing any JSON.
//
//   compact_profile IN.json OUT.bin
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/host/profile/machine_profile.h"
#include "platform/host/profile/profile_image.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s IN.json OUT.bin\n", argv[0]);
    return 2;
  }
  try {
    // Read as PCSIM_MACHINE reads a profile file.
    std::vector<uint8_t> image = pcsim::WriteProfileImage(pcsim::ReadMachineProfileFile(argv[1]));
    std::ofstream out(argv[2], std::ios::binary);
    out.write(reinterpret_cast<const char*>(image.data()),
              static_cast<std::streamsize>(image.size()));
    if (!out) throw std::runtime_error(std::string("cannot write ") + argv[2]);
  } catch (const std::exception& fault) {
    std::fprintf(stderr, "%s\n", fault.what());
    return 1;
  }
  return 0;
}
