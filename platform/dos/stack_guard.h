// The guard between the BSS and the stack: the lowest bytes of the
// stack's room, filled with a pattern at start-up. A program whose stack
// reached them came within a kilobyte of overwriting its own data.
#pragma once

bool StackGuardIntact();
