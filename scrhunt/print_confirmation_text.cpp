#include "scrhunt/print_confirmation_text.h"

#include "common/console.h"  // PrintLine, PrintEmptyLine

void PrintConfirmationText() {
  PrintEmptyLine();
  PrintLine("  Hello.  I was unable so far to find a bios video mode that you can");
  PrintLine("use with ZARDEX.  However, I have detected the presence of UNIVBE");
  PrintLine("(or other VBE TSR) and THAT *may* be the problem.  To test the possi", "bility");
  PrintLine("that you actually do have VESA support via bios for the ZARDEX mode");
  PrintLine("you're interested in, and it's just that the TSR is not reporting such");
  PrintLine("support correctly, I'm going to need your help.  After you press a key");
  PrintLine("to start the process, you will hear at least one, but possibly many,");
  PrintLine("beeps.  If, at any beep, you see a box (consisting either of lines or");
  PrintLine("the letter 'A', depending on whether it's a graphics or text mode),");
  PrintLine("press 'Y' or 'y'.  If you don't see such a box when you hear the beep,");
  PrintLine("press 'N' or ENTER (or 'n').  (If you see the box, it doesn't really");
  PrintLine("matter how fast you press Y.  However, if you don't see the box at the");
  PrintLine("beep, press N or ENTER as soon as possible.)  If you see a box but it");
  PrintLine("clearly doesn't even come close to bounding the edges of your screen,");
  PrintLine("or appears to be 'flaky' in any other sense, you may want to press N.");
  PrintLine("(It isn't necessarily going to be exactly at the edges--and make sure");
  PrintLine("it isn't just that your horizontal/vertical knobs need adjusted.)");
  PrintEmptyLine();
  PrintLine("  If you want to skip this process altogether, just press ESCape or");
  PrintLine("CONTROL-C now.  Otherwise, press any other key to begin.  (You can also");
  PrintLine("press ESC or CONTROL-C at any beep to quit.)");
}
