// Whether standard input and output are the console device or something
// else (a file, NUL, a printer). Redirected input must be read as a file
// (INT 21h 3Fh): DOS's keyboard functions misbehave on it.
#pragma once

bool StandardInputIsConsole();
// NUL holds nothing to read; DOSBox's answers every read with a zero byte,
// for ever, so it must not be read as a file.
bool StandardInputIsNulDevice();
bool StandardOutputIsConsole();
// Keys typed at the console while the output goes elsewhere: the person
// must still see what the program shows, so it goes to the console through
// handle 2 as well (DOS never redirects it).
bool ScreenFollowsThePerson();
// Whether the screen shows the output so: not once the program keeps its
// output off the screen (ConsoleKeepOutputOffScreen), which then shows
// only what ConsoleWriteScreen writes there (ScreenKeptApart).
bool ScreenShowsOutput();
bool ScreenKeptApart();
