/* The byte that fills the stack guard (start.S and stack_guard.cpp). */
#pragma once
#define STACK_GUARD_PATTERN 0xA5
