// The entry of each program's logic, named after the program, so that one
// build can link several (the fuzz target that runs all four on a ROM).
// The platform's start-up calls the one its build names (ZT_PROGRAM_ENTRY)
// once; returning from it ends the program with exit code 0.
#pragma once

void RunScrhunt();
void RunProbex();
void RunOrva();
void RunVidcap();
