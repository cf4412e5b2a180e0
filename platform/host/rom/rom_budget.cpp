#include "platform/host/rom/rom_budget.h"

#include "platform/host/base/keys_taken.h"

namespace pcsim {
namespace {

using cost_meter::Spent;
using rom_steps::PassedAt;

uint64_t CallBudget = CallStepBudget;
uint64_t ModeSetBudget = ModeSetStepBudget;
// The open call's budget.
uint64_t ThisCallBudget = CallStepBudget;
uint64_t RunBudget = RunStepBudget;
uint64_t ServiceFreeSteps = FreeCallSteps;
uint64_t CallStart = 0;
// What the calls closed since the last key cost the run's budget.
uint64_t RunCharged = 0;
// The steps of the open call that the run's budget does not count.
uint64_t FreeSteps = 0;
// The keys the program had taken when the run's budget last started.
uint64_t KeysAtStart = 0;

uint64_t InCall() {
  return Spent - CallStart;
}

// What the open call costs the run's budget so far.
uint64_t CallCharge() {
  return InCall() > FreeSteps ? InCall() - FreeSteps : 0;
}

RomBudget BudgetState() {
  if (RunCharged + CallCharge() > RunBudget) return RomBudget::RunSpent;
  if (InCall() > ThisCallBudget) return RomBudget::CallSpent;
  return RomBudget::Left;
}

uint64_t StepsLeft() {
  if (BudgetState() != RomBudget::Left) return 0;
  uint64_t callLeft = ThisCallBudget - InCall();
  uint64_t runLeft = RunBudget - (RunCharged + CallCharge());
  // Steps still free come before the run's budget is touched.
  if (InCall() < FreeSteps) {
    uint64_t free = FreeSteps - InCall();
    runLeft = runLeft > UINT64_MAX - free ? UINT64_MAX : runLeft + free;
  }
  return callLeft < runLeft ? callLeft : runLeft;
}

// Both budgets only ever pass as Spent grows, each at the step after its
// last one, and only charging moves Spent: until it reaches PassedAt no
// budget is passed.
void FindWherePassed() {
  if (BudgetState() != RomBudget::Left) {
    PassedAt = Spent;
    return;
  }
  uint64_t left = StepsLeft();
  PassedAt = left >= UINT64_MAX - Spent ? UINT64_MAX : Spent + left + 1;
}

}  // namespace

void ResetRomBudget() {
  Spent = 0;
  CallStart = 0;
  RunCharged = 0;
  FreeSteps = 0;
  KeysAtStart = KeysTaken();
  FindWherePassed();
}

void LimitRomBudgets(uint64_t callSteps, uint64_t runSteps, uint64_t freeSteps) {
  CallBudget = callSteps;
  ModeSetBudget = callSteps;
  RunBudget = runSteps;
  ServiceFreeSteps = freeSteps;
  FindWherePassed();
}

void RestartRomRunBudget() {
  // Never inside a call: the program takes keys only between calls.
  RunCharged = 0;
  KeysAtStart = KeysTaken();
  FindWherePassed();
}

void OpenRomCall(RomCall kind) {
  if (KeysTaken() != KeysAtStart) RestartRomRunBudget();
  CallStart = Spent;
  ThisCallBudget = kind == RomCall::ModeSet ? ModeSetBudget : CallBudget;
  FreeSteps = kind == RomCall::ModeSet   ? UINT64_MAX
              : kind == RomCall::Service ? ServiceFreeSteps
                                         : 0;
  FindWherePassed();
}

void CloseRomCall() {
  RunCharged += CallCharge();
  CallStart = Spent;
  FreeSteps = 0;
  ThisCallBudget = CallBudget;
  FindWherePassed();
}

RomBudget rom_steps::WorkedOutState() {
  return BudgetState();
}

uint64_t RomStepsLeft() {
  return StepsLeft();
}

std::string RomBudgetFault(RomBudget spent) {
  if (spent == RomBudget::RunSpent) {
    return "the " + std::to_string(RunBudget) +
           " steps in the video ROM allowed between two keys are spent, at ";
  }
  return "did not return within " + std::to_string(ThisCallBudget) + " steps, at ";
}

uint64_t RomStepsSpent() {
  return Spent;
}

}  // namespace pcsim
