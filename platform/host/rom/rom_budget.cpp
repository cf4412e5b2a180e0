#include "platform/host/rom/rom_budget.h"

namespace pcsim {
namespace {

uint64_t Spent = 0;
uint64_t CallStart = 0;

}  // namespace

void ResetRomBudget() {
  Spent = 0;
  CallStart = 0;
}

void BeginRomCall() {
  CallStart = Spent;
}

void ChargeRomSteps(uint64_t steps) {
  Spent += steps;
}

RomBudget RomBudgetState() {
  if (Spent > RunStepBudget) return RomBudget::RunSpent;
  if (Spent - CallStart > CallStepBudget) return RomBudget::CallSpent;
  return RomBudget::Left;
}

uint64_t RomStepsLeft() {
  if (RomBudgetState() != RomBudget::Left) return 0;
  uint64_t callLeft = CallStepBudget - (Spent - CallStart);
  uint64_t runLeft = RunStepBudget - Spent;
  return callLeft < runLeft ? callLeft : runLeft;
}

std::string RomBudgetFault(RomBudget spent) {
  if (spent == RomBudget::RunSpent) {
    return "the program's " + std::to_string(RunStepBudget) +
           " steps in the video ROM are spent, at ";
  }
  return "did not return within " + std::to_string(CallStepBudget) + " steps, at ";
}

uint64_t RomStepsSpent() {
  return Spent;
}

}  // namespace pcsim
