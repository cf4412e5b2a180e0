#include "platform/host/rom/rom_budget.h"

namespace pcsim {
namespace {

uint64_t CallBudget = CallStepBudget;
uint64_t RunBudget = RunStepBudget;
uint64_t Spent = 0;
uint64_t CallStart = 0;

}  // namespace

void ResetRomBudget() {
  Spent = 0;
  CallStart = 0;
}

void LimitRomBudgets(uint64_t callSteps, uint64_t runSteps) {
  CallBudget = callSteps;
  RunBudget = runSteps;
}

void BeginRomCall() {
  CallStart = Spent;
}

void ChargeRomSteps(uint64_t steps) {
  Spent += steps;
}

RomBudget RomBudgetState() {
  if (Spent > RunBudget) return RomBudget::RunSpent;
  if (Spent - CallStart > CallBudget) return RomBudget::CallSpent;
  return RomBudget::Left;
}

uint64_t RomStepsLeft() {
  if (RomBudgetState() != RomBudget::Left) return 0;
  uint64_t callLeft = CallBudget - (Spent - CallStart);
  uint64_t runLeft = RunBudget - Spent;
  return callLeft < runLeft ? callLeft : runLeft;
}

std::string RomBudgetFault(RomBudget spent) {
  if (spent == RomBudget::RunSpent) {
    return "the program's " + std::to_string(RunBudget) + " steps in the video ROM are spent, at ";
  }
  return "did not return within " + std::to_string(CallBudget) + " steps, at ";
}

uint64_t RomStepsSpent() {
  return Spent;
}

}  // namespace pcsim
