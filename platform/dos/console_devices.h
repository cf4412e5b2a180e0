// Whether standard input and output are the console device or something
// else (a file, NUL, a printer). Redirected input must be read as a file
// (INT 21h 3Fh): DOS's keyboard functions misbehave on it.
#pragma once

bool StandardInputIsConsole();
bool StandardOutputIsConsole();
