// What the ROM's code may spend, in steps the ROM cannot rewrite: every
// instruction, every memory or port access, every repetition of a string
// instruction, and a share of the work done on its behalf (video memory the
// adapter clears, bytes the system BIOS moves). Each call has a budget, and
// the whole run of the program one more, so that no ROM keeps the program
// busy for long, however it spreads its work over calls.
#pragma once

#include <cstdint>
#include <string>

namespace pcsim {

// One call: Debian's ROMs take at most 1.2 million for their
// initialisation and a few thousand for a service.
constexpr uint64_t CallStepBudget = 10'000'000;
// The whole run: an ordinary run of any of Debian's ROMs spends a
// fifteenth of it at most; spent at full speed it lasts a few seconds.
constexpr uint64_t RunStepBudget = 100'000'000;

enum class RomBudget { Left, CallSpent, RunSpent };

// A fresh run: nothing spent.
void ResetRomBudget();
// Smaller budgets than the two above, for the fuzz target, whose ROMs may
// spend all of them on every run.
void LimitRomBudgets(uint64_t callSteps, uint64_t runSteps);
// A call begins: its own budget starts afresh.
void BeginRomCall();
void ChargeRomSteps(uint64_t steps);
// Whether the steps charged so far passed a budget, and which.
RomBudget RomBudgetState();
// How many more steps the call may take before a budget is passed.
uint64_t RomStepsLeft();
// The one-line account of a passed budget (without the address).
std::string RomBudgetFault(RomBudget spent);
uint64_t RomStepsSpent();

}  // namespace pcsim
