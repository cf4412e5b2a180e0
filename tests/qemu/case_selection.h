// Which cases the QEMU back end of the DOS runner (tests/dos/runner/) runs
// on which of QEMU's PCs, in make check and in make check-hardware
// (everything), and how it shares them out among boots of QEMU.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace qemu_cases {

struct Case {
  std::string name;
  std::string program;
  std::vector<std::string> args;
  std::string keys;
  bool overlay = false;       // UNIVBE.COM resident first, a picture of the screen at each bell
  std::string keysLeft = "";  // with the overlay: the words the BIOS keyboard buffer must hold
};

// The cases one boot runs at most, so that one fault stops few others.
constexpr std::size_t RunsPerBoot = 16;
// The confirmation draws each frame pixel by pixel through the BIOS: in
// direct colour on the ISA PC a 1280 x 1024 frame takes many seconds.
constexpr int ConfirmationSeconds = 240;

// The cases of the whole matrix on a machine with this profile.
std::vector<Case> AllCases(const nlohmann::json& profile);
// The few of `all` that make check runs on a machine, `spread` choosing.
std::vector<Case> ChosenCases(const std::vector<Case>& all, unsigned spread);
// The spread of a machine: a hash of its name, below 1000.
unsigned Spread(const std::string& machine);
// SCRHUNT's confirmations with the overlay on a machine.
std::vector<Case> FrameCases(const std::string& machine, bool all);
// VIDCAP's capture of the machine.
Case CaptureCase();
// The cases of a mode of the runner ("boot", "capture", "check", "all",
// "frames") on a machine; `all` for make check-hardware.
std::vector<Case> SelectedCases(const std::string& mode, const std::string& machine,
                                const nlohmann::json& profile, bool all);
// The boots that run `cases` in turn: each the range [first, end) of the
// cases it runs.
std::vector<std::pair<std::size_t, std::size_t>> Boots(const std::vector<Case>& cases);
// The seconds one boot may take for `runs` runs of cases.
int BootSeconds(std::size_t runs, bool overlay);
// Why a confirmation is not held to the ROM machine's screenshots, or "".
std::string RomMachineGap(const Case& row, std::size_t pictures, bool all);

}  // namespace qemu_cases
