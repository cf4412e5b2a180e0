// The Video7 BIOS extension as the machine profile describes it.
#include "platform/host/bios/video7_bios.h"

#include "common/bios_functions.h"
#include "platform/host/profile/current_profile.h"

namespace pcsim {
namespace {

// Kept between calls. While the machine has the adapter, this must be a key of the profile's
// `modes`, because CurrentModeSize looks it up with `at`, which throws for a missing key.
// ResetVideo7 therefore has to run after a change of profile.
uint8_t CurrentMode = 0;

const Video7Mode& CurrentModeSize() {
  return CurrentProfile().video7->modes.at(CurrentMode);
}

}  // namespace

void ResetVideo7() {
  const std::optional<Video7Profile>& video7 = CurrentProfile().video7;
  CurrentMode = video7 ? video7->currentMode : 0;
}

uint8_t Video7CurrentMode() {
  return CurrentMode;
}

void Video7InstallationCheck(const RegisterSet&, RegisterSet& out) {
  if (!CurrentProfile().video7) return;
  out.bx = video7_function::Signature;
}

void Video7GetVideoMode(const RegisterSet&, RegisterSet& out) {
  if (!CurrentProfile().video7) return;
  out.ax = CurrentMode;
  out.bx = CurrentModeSize().width;
  out.cx = CurrentModeSize().height;
}

// BX = the mode; one the adapter does not have leaves the mode in force.
void Video7SetVideoMode(const RegisterSet& in, RegisterSet&) {
  const std::optional<Video7Profile>& video7 = CurrentProfile().video7;
  // Checked before the cast, which would cut 0143h to 43h and could set a different mode.
  if (!video7 || in.bx > 0xFF) return;
  auto mode = static_cast<uint8_t>(in.bx);
  if (video7->modes.count(mode) != 0) CurrentMode = mode;
}

void Video7GetMemoryConfiguration(const RegisterSet&, RegisterSet& out) {
  const std::optional<Video7Profile>& video7 = CurrentProfile().video7;
  if (!video7) return;
  out.ax = WordOf(video7->memoryConfig, video7_function::Group);
  // `out` starts as a copy of the caller's registers, so without these zeros the caller's own BX
  // and CX would come back.
  out.bx = 0;
  out.cx = 0;
}

}  // namespace pcsim
