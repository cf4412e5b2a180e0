// Texts that SCRHUNT prints in more than one of its end-to-end cases, as
// the programs print them (with "\n" line ends; see Crlf).
#pragma once

#include <string>

// The explanation before the first candidate: an empty line and 21 lines.
inline const char* const ConfirmationText =
    "\n"
    "  Hello.  I was unable so far to find a bios video mode that you can\n"
    "use with ZARDEX.  However, I have detected the presence of UNIVBE\n"
    "(or other VBE TSR) and THAT *may* be the problem.  To test the possibility\n"
    "that you actually do have VESA support via bios for the ZARDEX mode\n"
    "you're interested in, and it's just that the TSR is not reporting such\n"
    "support correctly, I'm going to need your help.  After you press a key\n"
    "to start the process, you will hear at least one, but possibly many,\n"
    "beeps.  If, at any beep, you see a box (consisting either of lines or\n"
    "the letter 'A', depending on whether it's a graphics or text mode),\n"
    "press 'Y' or 'y'.  If you don't see such a box when you hear the beep,\n"
    "press 'N' or ENTER (or 'n').  (If you see the box, it doesn't really\n"
    "matter how fast you press Y.  However, if you don't see the box at the\n"
    "beep, press N or ENTER as soon as possible.)  If you see a box but it\n"
    "clearly doesn't even come close to bounding the edges of your screen,\n"
    "or appears to be 'flaky' in any other sense, you may want to press N.\n"
    "(It isn't necessarily going to be exactly at the edges--and make sure\n"
    "it isn't just that your horizontal/vertical knobs need adjusted.)\n"
    "\n"
    "  If you want to skip this process altogether, just press ESCape or\n"
    "CONTROL-C now.  Otherwise, press any other key to begin.  (You can also\n"
    "press ESC or CONTROL-C at any beep to quit.)\n";

// What follows a mode confirmed by eye, up to the question.
inline std::string EnvironmentOffer(const std::string& command) {
  return "\n"
         "  Since you had to help this routine out using its 'graphical confirmation'\n"
         "technique, don't forget to use an appropriate MODE## environment setting\n"
         "before running a ZARDEX program.  The particular command you need is:\n"
         "\n" +
         command +
         "\n"
         "\n"
         "You can put this command in your AUTOEXEC.BAT if you wish.\n"
         "\n"
         "  In the meantime, would you like me to make this environment setting for\n"
         "you ((Y)/N)?\n";
}

// The question SCRHUNT asks before it searches (the reply follows it).
inline const char* const HardwareQuestion = "HARDWARE (1) OR BIOS (0)? ";

// The screen is cleared (a form feed on a pipe), then one empty line.
const char* const Report = "\f\n";

// The report of a 256-colour mode found where 16 colours were wanted.
inline std::string Substituted(const std::string& mode) {
  return Report + ("  Well, I couldn't find a VESA mode with 16 colors, but I found bios\n"
                   "mode " +
                   mode + "h.  It has 256 colors.\n");
}
