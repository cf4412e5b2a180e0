/*
 * Compares each byte from BssEnd up to, not including, StackGuardEnd with the fill pattern; one
 * differing byte settles the answer.
 */
#include "platform/dos/stack_guard.h"

#include <cstdint>

#include "platform/dos/stack_guard_pattern.h"

// Set by com.ld.
extern "C" const volatile uint8_t BssEnd[];
extern "C" const volatile uint8_t StackGuardEnd[];

bool StackGuardIntact() {
  for (const volatile uint8_t* byte = BssEnd; byte != StackGuardEnd; ++byte) {
    if (*byte != STACK_GUARD_PATTERN) return false;
  }
  return true;
}
