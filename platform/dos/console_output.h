// The console's output side: standard output through DOS, buffered.
#pragma once

// Writes what is buffered. Called before every input, every interrupt the
// programs raise and the exit, so nothing shows out of order.
void FlushConsoleOutput();
