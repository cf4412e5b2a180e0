// What the ROM's code may spend, in steps the ROM cannot rewrite: every
// instruction, every memory or port access, every repetition of a string
// instruction, and a share of the work done on its behalf (video memory the
// adapter clears, bytes the system BIOS moves). Each call has a budget, and
// the whole run of the program one more, so that no ROM keeps the program
// busy for long, however it spreads its work over calls.
#pragma once

#include <cstdint>
#include <string>

#include "platform/host/hardware/cost_meter.h"

namespace pcsim {

// One call: Debian's ROMs take at most 1.9 million for their
// initialisation and 57,000 for a service other than a mode set.
constexpr uint64_t CallStepBudget = 10'000'000;
// A mode set clears the new frame: SeaBIOS's ATI build does it 64 bytes at
// a time and takes 63 million for 1600 x 1200 x 32, the most of any.
constexpr uint64_t ModeSetStepBudget = 120'000'000;
// The run between two keys the program takes. It counts what a service
// costs beyond FreeCallSteps, and no mode set (held by its own budget):
// ordinary services cost less than that, so an ordinary run is charged
// its initialisation alone. Why is in docs/design/rom-machine.md.
constexpr uint64_t RunStepBudget = 100'000'000;
// Free in each service call, the display's copy after it included:
// SeaBIOS's pixel write costs 11,400 steps at most, the LGPL VGABios's
// 4F00h 57,000.
constexpr uint64_t FreeCallSteps = 65'536;

// What a call is, for its budget: the initialisation, a mode set (AH = 00h,
// AX = 4F02h) or any other service.
enum class RomCall { Initialisation, ModeSet, Service };
enum class RomBudget { Left, CallSpent, RunSpent };

// A fresh run: nothing spent.
void ResetRomBudget();
// Smaller budgets than the ones above (the mode set's as a call's, and the
// steps of a service the run's budget does not count), for the fuzz target,
// whose ROMs may spend all of them on every run.
void LimitRomBudgets(uint64_t callSteps, uint64_t runSteps, uint64_t freeSteps);
// The run's budget starts afresh, as it does when a call begins after the
// program took a key (keys_taken.h).
void RestartRomRunBudget();
// A call begins: its own budget starts afresh, and for a service its first
// FreeCallSteps (the display's copy after it included) do not count for
// the run's; a mode set does not count for the run's at all.
void OpenRomCall(RomCall kind);
// The call and the display's copy after it are done: what they cost beyond
// the free steps goes to the run's budget.
void CloseRomCall();
// How many steps the device meter (the ROM's own and the work the devices
// did for it) must show for a budget to be passed, worked out whenever a
// budget changes. It stands here so that charging and asking, for every
// instruction and every access, cost no call.
namespace rom_steps {
inline uint64_t PassedAt = 0;
// Which budget the steps charged so far passed, if any.
RomBudget WorkedOutState();
}  // namespace rom_steps

inline void ChargeRomSteps(uint64_t steps) {
  ChargeDeviceWork(steps);
}
// Whether the steps charged so far passed a budget, and which.
inline RomBudget RomBudgetState() {
  return cost_meter::Spent < rom_steps::PassedAt ? RomBudget::Left : rom_steps::WorkedOutState();
}
// How many more steps the call may take before a budget is passed.
uint64_t RomStepsLeft();
// The one-line account of a passed budget (without the address).
std::string RomBudgetFault(RomBudget spent);
uint64_t RomStepsSpent();

}  // namespace pcsim
