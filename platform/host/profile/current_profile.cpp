/*
 * Keeps the one profile in force; references from CurrentProfile see each later replacement.
 */
#include "platform/host/profile/current_profile.h"

#include <utility>

namespace pcsim {
namespace {

MachineProfile Profile;

}  // namespace

const MachineProfile& CurrentProfile() {
  return Profile;
}

void PutProfileInForce(MachineProfile profile) {
  Profile = std::move(profile);
}

}  // namespace pcsim
