/*
 * Prints the instructions for the graphical confirmation and reads no key itself, so the wait for
 * the start key is left to the caller. The keys named in the text have to agree with what
 * ShowCandidates and IsQuitKey test: a change on one side needs the same change on the other.
 */
#include "scrhunt/print_confirmation_text.h"

#include "common/console.h"  // PrintLine, PrintLines, PrintEmptyLine

void PrintConfirmationText() {
  PrintLines(
      "\n"
      "  Hello.  I was unable so far to find a bios video mode that you can\n"
      "use with ZARDEX.  However, I have detected the presence of UNIVBE");
  // The two pieces come out as one line, joined in the middle of "possibility".
  PrintLine("(or other VBE TSR) and THAT *may* be the problem.  To test the possi", "bility");
  // Either case of Y works because ShowCandidates upper-cases the key. N and ENTER have no test of
  // their own there: they move on like any other key that neither accepts nor quits.
  PrintLines(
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
      "press ESC or CONTROL-C at any beep to quit.)");
}
