/* The byte that fills the stack guard (start.S and stack_guard.cpp). */
#pragma once
#define StackGuardPattern 0xA5
