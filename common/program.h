// The entry of each program's logic. The platform's start-up code calls it
// once; returning from it ends the program with exit code 0.
#pragma once

void RunProgram();
