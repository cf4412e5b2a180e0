/*
 * Keeps one process-wide count that grows by one per call.
 */
#include "platform/host/base/keys_taken.h"

namespace pcsim {
namespace {

uint64_t Taken = 0;

}  // namespace

void NoteKeyTaken() {
  ++Taken;
}

uint64_t KeysTaken() {
  return Taken;
}

}  // namespace pcsim
