// PROBEX's end-to-end cases: the whole output of each run, worked out from
// the profiles by hand. Every run clears the screen before anything else.
#include <string>
#include <vector>

#include "e2e/cases/e2e_case.h"

namespace {

// One run of the tool with the screen text expected from it. The rows are braced lists in field
// order, so moving a field here changes the meaning of every row below. Exit code and typed keys
// have no field, because Add gives all runs the same ones.
struct ProbexRow {
  // Goes through CaseName into the name of the case, so rewording a description renames the case.
  const char* what;
  std::string machine;  // a built-in name or a fixture path
  // Each element is one argument, blanks included: {"101 "} is another run than {"101"}, as the
  // blank comes back in the transcript as "101 h". An empty list is a run without a mode.
  std::vector<std::string> args;
  std::string transcript;  // after the clear screen, with "\n" line ends
};

// The rows of one group, named by the group and their description.
void Add(std::vector<E2eCase>& cases, const std::string& group,
         const std::vector<ProbexRow>& rows) {
  for (const ProbexRow& row : rows) {
    // The values follow E2eCase's field order. The form feed for the cleared screen is put in
    // front here, so a row that brought its own would expect two. The 0 is the exit code, expected
    // also from the runs that end with "not VESA-aware".
    cases.push_back({"Probex" + group + "_" + CaseName(row.what), "probex", row.machine, row.args,
                     "", "\f" + row.transcript, 0, ""});
  }
}

// Strings at namespace scope that are built at run time are initialised in the order of their
// definitions. Recognized and Hint therefore have to stay above DefaultBare, which joins them;
// moved below it, they would be read before they are constructed.
const std::string Recognized = "Your video system recognizes VESA.\n\n";
// Ends a run without a mode on a recognised BIOS. A run that names a mode stops after the address
// of the mode list and does not get this text.
const std::string Hint =
    "Specify video mode (PROBEX hex-mode) for specific mode analysis.\n"
    "\n";

// The address brings its own full stop. Its offset is hexadecimal without leading zeros, so a list
// at D800:0000 is passed as "D800:0.".
std::string ListAt(const std::string& address) {
  return "A list of screen modes supported by your system MIGHT be found at " + address + "\n\n";
}

// The report after the mode analysis: version, OEM string, mode list.
std::string ModeRunTail(const std::string& version, const std::string& oem,
                        const std::string& listAddress) {
  // The software version, vendor, product, revision and memory lines belong to bare runs and are
  // absent here even when the version is "2". The OEM string is placed on the same line as its
  // label, so this works only for a string that fits there; the LongTexts rows spell out the
  // broken lines themselves.
  return "Your VESA version number = " + version + "\n\nYour OEM STRING is '" + oem + "'.\n\n" +
         ListAt(listAddress);
}

// Takes the place of both support sentences and of the analysis when the mode number is not found
// in the BIOS's list; the tail still follows. A listed mode that neither hardware nor BIOS
// supports gets two other sentences, as the row for 122h shows. The text passed in already carries
// its "h".
std::string NotSupported(const std::string& shown) {
  return "You don't appear to have any type of support for screen mode " + shown + ".\n\n";
}

// The two support sentences for a mode both the hardware and the BIOS support.
std::string FullySupported(const std::string& shown) {
  // Rows in which only one of the two answers is positive write both sentences out instead of
  // calling this.
  return "Your hardware is compatible with screen mode " + shown +
         ".\n\nYour BIOS supports screen mode " + shown + ".\n\n";
}

// The version is printed as a number, so 2.0 appears as "2".
const std::string DefaultTail = ModeRunTail("2", "PCSIM Super VGA BIOS", "C000:8032.");

// The analysis of a graphics mode of 8 x 16 characters that hardware and
// BIOS both support.
std::string GraphicsMode(const std::string& shown, const std::string& resolution, int pages,
                         int bytesPerLine) {
  // Character cell and plane count are fixed in the text, so a mode with another cell, such as 13h
  // with 8 x 8, cannot use this. The resolution string includes the colour count. The pages are
  // the number shown, which is one more than the byte the BIOS reports: a byte of 0 is passed as
  // 1.
  return FullySupported(shown) +
         "This is a graphics mode.\n\n"
         "This mode's character size is 8 x 16.\n\n"
         "This mode's pixel resolution and supported colors are " +
         resolution + ".\n\nIt has 1 bit planes per pixel and will support " +
         std::to_string(pages) + " video page(s).\n\nThere are " + std::to_string(bytesPerLine) +
         " bytes per scan line.\n\n";
}

// Mode 101h on the default machine, as the mode text shows it.
std::string Default101(const std::string& shown) {
  // The six pages agree with the 2048K of the default machine: a page takes 640 x 480 = 307200
  // bytes, and 2097152 / 307200 is 6.8. The shown text is a parameter because several spellings of
  // the argument reach this same mode.
  return GraphicsMode(shown, "640 x 480 x 256", 6, 640);
}

// The default machine's controller report, with no mode asked for.
const std::string DefaultBare = Recognized +
                                "Your VESA version number = 2\n\n"
                                "Your OEM STRING is 'PCSIM Super VGA BIOS'.\n\n"
                                "Your OEM software version =  1 \n\n"
                                "Vendor = PCSIM Video\n\n"
                                "Product name = SVGA-2000\n\n"
                                "Product revision string = Rev. A\n\n" +
                                ListAt("C000:8032.") + "Total video memory = 2048K\n\n\n" + Hint;

// Covers the report without a mode, on BIOSes of different versions and on machines where the VESA
// check fails. A lone "h" counts as no mode, since nothing is left once the suffix is taken off. A
// failed check ends the run with its single sentence, whether or not a mode was given, and neither
// Recognized nor Hint appears.
void AddBareRunsReportTheController(std::vector<E2eCase>& cases) {
  // The version decides which lines are expected: the software version, vendor, product and
  // revision lines stand only in the two 2.0 reports. The software version has a blank on both
  // sides of the number, hence the two spaces after "=" in "=  5.3 ". A minor version byte of 10
  // is shown as 1.1.
  Add(cases, "Bare",
      {
          {"VBE 2.0: the four VBE 2.0 lines, the OEM software version in number form",
           "default",
           {},
           DefaultBare},
          {"a lone H is no mode", "default", {"h"}, DefaultBare},
          {"VBE 2.0 texts and mode list in the reply buffer",
           "univbe",
           {},
           Recognized +
               "Your VESA version number = 2\n\n"
               "Your OEM STRING is 'Universal VESA VBE 2.0 TSR'.\n\n"
               "Your OEM software version =  5.3 \n\n"
               "Vendor = PCSIM\n\n"
               "Product name = Universal VBE\n\n"
               "Product revision string = 5.3\n\n" +
               ListAt("1000:4133.") + "Total video memory = 2048K\n\n\n" + Hint},
          {"VBE 1.2: no VBE 2.0 lines",
           "vbe12",
           {},
           Recognized +
               "Your VESA version number = 1.2\n\n"
               "Your OEM STRING is 'PCSIM VBE 1.2 BIOS'.\n\n" +
               ListAt("C000:8016.") + "Total video memory = 1024K\n\n\n" + Hint},
          {"minor version byte 10",
           TestMachine("probex-vbe11.json"),
           {},
           Recognized +
               "Your VESA version number = 1.1\n\n"
               "Your OEM STRING is 'PCSIM VBE 1.1 BIOS'.\n\n" +
               ListAt("C000:8016.") + "Total video memory = 256K\n\n\n" + Hint},
          {"empty OEM string, no memory, mode list at D800:0000",
           TestMachine("probex-blank.json"),
           {},
           Recognized +
               "Your VESA version number = 1.2\n\n"
               "Your OEM STRING is ''.\n\n" +
               ListAt("D800:0.") + "Total video memory = 0K\n\n\n" + Hint},
          {"no VESA BIOS", "vga", {}, "Your video system is not VESA-aware.\n"},
          {"the signature in lower case is not VESA's",
           TestMachine("probex-lower-signature.json"),
           {},
           "Your video system is not VESA-aware.\n"},
          {"no VESA BIOS, with a mode", "vga", {"101h"}, "Your video system is not VESA-aware.\n"},
      });
}

// The lengths are chosen around a line of 80 columns: a text that would pass column 80 starts a
// new line first, and one that ends exactly there stays. The rule looks at each printed piece on
// its own, so a label, its text and the closing characters can end up on three lines.
void AddLongBiosTextsFollowTheLineFitRule(std::vector<E2eCase>& cases) {
  // The label "Your OEM STRING is '" takes 20 columns, and 20 + 79 is over 80, so the string moves
  // to a new line. There it leaves one free column, too few for the two characters "'.", which
  // move down as well.
  const std::string oem = "PCSIM " + std::string(73, 'O');      // 79 characters
  // "Vendor = " takes 9 columns and 9 + 72 = 81, one more than fits: the shortest vendor text that
  // has to move.
  const std::string vendor = "PCSIM " + std::string(66, 'V');   // 72
  // "Product name = " takes 15 columns and 15 + 65 = 80, the longest product text that still stays
  // behind its label. With one more character the expected transcript would need a line break.
  const std::string product = "PCSIM " + std::string(59, 'P');  // 65: fills the line exactly
  // The BIOS gives 300 characters; a text holds the first 256.
  const std::string revision = "PCSIM " + std::string(250, 'R');
  // The expected text holds only the breaks that the tool itself writes. The 256 characters of the
  // revision run over several screen lines, yet no "\n" is put inside them. The second row cannot
  // use ModeRunTail, which has no breaks around the OEM string.
  Add(cases, "LongTexts",
      {
          {"OEM string, vendor and revision start new lines",
           TestMachine("probex-long-texts.json"),
           {},
           Recognized + "Your VESA version number = 2\n\n" +
               // The closing "'." no longer fits behind the 79 characters either.
               "Your OEM STRING is '\n" + oem + "\n'.\n\n" +
               "Your OEM software version =  2.16 \n\n" + "Vendor = \n" + vendor + "\n\n" +
               "Product name = " + product + "\n\n" + "Product revision string = \n" + revision +
               "\n\n" + ListAt("C000:8208.") + "Total video memory = 2048K\n\n\n" + Hint},
          {"the same rule on a run with a mode",
           TestMachine("probex-long-texts.json"),
           {"102"},
           Recognized + NotSupported("102h") +
               "Your VESA version number = 2\n\nYour OEM STRING is '\n" + oem + "\n'.\n\n" +
               ListAt("C000:8208.")},
      });
}

// These profiles place texts and lists at the end of a segment or leave out their end marks.
// Reading has to stop at a limit of its own: a text at its segment's end or after 256 characters,
// a list after one round of its segment.
void AddBiosTextsAndModeListsAreBounded(std::vector<E2eCase>& cases) {
  // Shared by the two runs with a mode on this profile. The list begins at FFF0h, which leaves
  // eight words up to FFFEh; 107h is the last of them, so a walk that stopped one word early would
  // miss it.
  const std::string unterminatedTail =
      ModeRunTail("1.2", "ABCDEFGHIJKLMNOP", "E000:FFF0.");  // cut at the segment's end
  // In the wrapping profile the list starts at FFFCh, so two words fit before the offset returns
  // to 0000h, and 105h is found only if the walk goes on there. In the last row the 256 characters
  // fill three lines of 80 and 16 columns of a fourth; "'." still fits behind them, unlike after
  // the 79 characters in LongTexts.
  Add(cases, "Bounded",
      {
          {"an OEM string without a zero byte ends with its segment",
           TestMachine("probex-unterminated.json"),
           {},
           Recognized +
               "Your VESA version number = 1.2\n\n"
               "Your OEM STRING is 'ABCDEFGHIJKLMNOP'.\n\n" +
               ListAt("E000:FFF0.") + "Total video memory = 1024K\n\n\n" + Hint},
          {"the segment's last word is still part of the list",
           TestMachine("probex-unterminated.json"),
           {"107"},
           Recognized + GraphicsMode("107h", "1280 x 1024 x 256", 1, 1280) + unterminatedTail},
          // After offset FFFEh the walk goes on at 0000h, over the zeros there
          // and round the segment once.
          {"a list without FFFFh is walked for one round of its segment",
           TestMachine("probex-unterminated.json"),
           {"108"},
           Recognized + NotSupported("108h") + unterminatedTail},
          {"a list goes on at the start of its segment",
           TestMachine("probex-list-wraps.json"),
           {"105"},
           Recognized + GraphicsMode("105h", "1024 x 768 x 256", 1, 1024) +
               ModeRunTail("1.2", "WRAP", "E000:FFFC.")},
          {"an OEM string longer than a text holds",
           TestMachine("probex-huge-oem.json"),
           {},
           Recognized + "Your VESA version number = 1.2\n\n" + "Your OEM STRING is '\n" +
               std::string(256, 'H') + "'.\n\n" + ListAt("C000:8450.") +
               "Total video memory = 1024K\n\n\n" + Hint},
      });
}

// The transcript shows the argument in upper case, with a final H replaced by a small "h" or an
// "h" added, while the search uses the number read from it. The two can differ: "000000000101" is
// shown whole but finds 101h. A text that gives no listed mode still leads to the full tail and
// exit code 0.
void AddModeTextsFromTheCommandLine(std::vector<E2eCase>& cases) {
  // Four digits are read as a signed 16-bit number, so 8101 becomes 33025 - 65536 = -32511 and is
  // not found even in a list that holds 8101h. FFFF becomes -1 and must not match the FFFFh that
  // ends a list. 10101 has the low word 0101h, a mode this machine supports, so comparing only 16
  // bits would report it wrongly. Reading stops at the first character that is no hex digit, which
  // leaves 0 for "0X101".
  Add(cases, "ModeTexts",
      {
          {"101h", "default", {"101h"}, Recognized + Default101("101h") + DefaultTail},
          {"101H", "default", {"101H"}, Recognized + Default101("101h") + DefaultTail},
          {"101", "default", {"101"}, Recognized + Default101("101h") + DefaultTail},
          {"a trailing blank is kept and ends the digits",
           "default",
           {"101 "},
           Recognized + Default101("101 h") + DefaultTail},
          {"leading zeros are not significant",
           "default",
           {"000000000101"},
           Recognized + Default101("000000000101h") + DefaultTail},
          {"lower case arrives upper-cased",
           "default",
           {"4f02"},
           Recognized + NotSupported("4F02h") + DefaultTail},
          {"FFFF reads as -1",
           "default",
           {"FFFF"},
           Recognized + NotSupported("FFFFh") + DefaultTail},
          {"8101 reads as negative",
           "default",
           {"8101h"},
           Recognized + NotSupported("8101h") + DefaultTail},
          {"8101 listed is never found",
           TestMachine("probex-modes.json"),
           {"8101"},
           Recognized + NotSupported("8101h") + ModeRunTail("2", "PCSIM Test BIOS", "C000:8013.")},
          {"above FFFFh no match by its low word",
           "default",
           {"10101"},
           Recognized + NotSupported("10101h") + DefaultTail},
          {"0X101 reads as 0",
           "default",
           {"0X101"},
           Recognized + NotSupported("0X101h") + DefaultTail},
          {"no hex digit at the start",
           "default",
           {"XYZ"},
           Recognized + NotSupported("XYZh") + DefaultTail},
          {"more than eight significant digits",
           "default",
           {"123456789"},
           Recognized + NotSupported("123456789h") + DefaultTail},
      });
}

// The attribute word steers the report: bit 0 is the hardware answer, bit 2 the BIOS answer, bit 1
// announces the extended information and bit 4 tells graphics from text. One positive answer is
// enough for the analysis. A BIOS whose OEM string names UNIVBE's maker text counts as supporting
// a listed mode although bit 2 is clear.
void AddModeAnalysis(std::vector<E2eCase>& cases) {
  const std::string modesTail = ModeRunTail("2", "PCSIM Test BIOS", "C000:8013.");
  // Shared by the two rows with attributes 001Bh, that is bits 0, 1, 3 and 4. It leaves out the
  // support sentences, because these differ: the BIOS answer is negative on the plain BIOS and
  // positive under UNIVBE.
  const std::string extended100 =
      "This is a graphics mode.\n\n"
      "This mode's character size is 8 x 16.\n\n"
      "This mode's pixel resolution and supported colors are 640 x 480 x 256.\n\n"
      "It has 1 bit planes per pixel and will support 4 video page(s).\n\n"
      "There are 640 bytes per scan line.\n\n";
  // With bit 1 clear, cell, resolution, planes and pages give way to one sentence, but the bytes
  // per line are still printed. In the row for 123h the label takes 58 columns and "-32768 x
  // -32768 x " 18 more; "2^255" would end in column 81 and moves down, leaving a blank at the end
  // of the line before. Resolutions are shown as signed numbers, bytes per line as unsigned ones,
  // hence 65535.
  Add(cases, "ModeAnalysis",
      {
          {"attributes 001Bh: the hardware answer alone opens the analysis",
           TestMachine("probex-modes.json"),
           {"100"},
           Recognized +
               "Your hardware is compatible with screen mode 100h.\n\n"
               "Your BIOS does not support screen mode 100h.\n\n" +
               extended100 + modesTail},
          {"attributes 001Bh under UNIVBE named in odd case after blanks",
           TestMachine("probex-univbe-case.json"),
           {"100"},
           Recognized + FullySupported("100h") + extended100 +
               ModeRunTail("2", "   uNiVeRsAl vEsA bios", "C000:801A.")},
          {"UNIVBE, mode list inside the reply buffer",
           "univbe",
           {"101"},
           Recognized + Default101("101h") +
               ModeRunTail("2", "Universal VESA VBE 2.0 TSR", "1000:4133.")},
          {"mode list built inside the caller's controller block",
           TestMachine("list-in-reserved-area.json"),
           {"105"},
           Recognized + GraphicsMode("105h", "1024 x 768 x 256", 2, 1024) +
               ModeRunTail("2", "PCSIM reserved-area list", "1000:4022.")},
          {"the BIOS answer alone opens the analysis",
           "default",
           {"118"},
           Recognized +
               "Your hardware does not support screen mode 118h.\n\n"
               "Your BIOS supports screen mode 118h.\n\n"
               "This is a graphics mode.\n\n"
               "This mode's character size is 8 x 16.\n\n"
               "This mode's pixel resolution and supported colors are 1024 x 768 x 16777216.\n\n"
               "It has 1 bit planes per pixel and will support 1 video page(s).\n\n"
               "There are 3072 bytes per scan line.\n\n" +
               DefaultTail},
          {"neither answer: the two support sentences only",
           TestMachine("probex-modes.json"),
           {"122"},
           Recognized +
               "Your hardware does not support screen mode 122h.\n\n"
               "Your BIOS does not support screen mode 122h.\n\n" +
               modesTail},
          {"bit 1 clear: no extended information",
           TestMachine("probex-modes.json"),
           {"102"},
           Recognized + FullySupported("102h") +
               "This is a graphics mode.\n\n"
               "No extended information available.\n\n"
               "There are 100 bytes per scan line.\n\n" +
               modesTail},
          {"text mode on VBE 2.0: as reported",
           "default",
           {"108"},
           Recognized + FullySupported("108h") +
               "This is a text mode.\n\n"
               "This mode's character size is 8 x 8.\n\n"
               "This mode's character resolution and supported colors are 80 x 60 x 16.\n\n"
               "It has 1 bit planes per pixel and will support 3 video page(s).\n\n"
               "There are 160 bytes per scan line.\n\n" +
               DefaultTail},
          {"the resolution's items under the line-fit rule",
           TestMachine("probex-modes.json"),
           {"123"},
           Recognized + FullySupported("123h") +
               "This is a text mode.\n\n"
               "This mode's character size is 8 x 16.\n\n"
               "This mode's character resolution and supported colors are -32768 x -32768 x \n"
               "2^255.\n\n"
               "It has 1 bit planes per pixel and will support 1 video page(s).\n\n"
               "There are 65535 bytes per scan line.\n\n" +
               modesTail},
          // The buffer still holds the controller block: attributes "VE" (4556h:
          // bits 1, 2 and 4), the mode list's segment C000h as bytes per line,
          // the memory word 16 and the OEM software revision 0 as X and Y, the
          // vendor pointer's bytes 06h 80h 00h C0h as cell, planes and bits, and
          // the product pointer's segment high byte C0h as the pages less one.
          {"a BIOS silent on function 01h: the controller information is analysed",
           TestMachine("probex-silent-mode.json"),
           {"101"},
           Recognized +
               "Your hardware does not support screen mode 101h.\n\n"
               "Your BIOS supports screen mode 101h.\n\n"
               "This is a graphics mode.\n\n"
               "This mode's character size is 6 x 128.\n\n"
               "This mode's pixel resolution and supported colors are 16 x 0 x 2^192.\n\n"
               "It has 0 bit planes per pixel and will support 193 video page(s).\n\n"
               "There are 49152 bytes per scan line.\n\n" +
               ModeRunTail("2", "PCSIM", "C000:8009.")},
      });
}

// The colour count is 2 to the number of bits, written out for 15, 16 and 24 bits and as a power
// for 32. Zero bits give 0 and not 2^0 = 1.
void AddColorCountsAndPages(std::vector<E2eCase>& cases) {
  const std::string modesTail = ModeRunTail("2", "PCSIM Test BIOS", "C000:8013.");
  // The last row guards the step from the reported page byte to the number shown: byte 0 has to
  // appear as 1 page.
  Add(cases, "Colors",
      {
          {"15 bits",
           "default",
           {"10D"},
           Recognized + GraphicsMode("10Dh", "320 x 200 x 32768", 16, 640) + DefaultTail},
          {"16 bits",
           "default",
           {"10E"},
           Recognized + GraphicsMode("10Eh", "320 x 200 x 65536", 16, 640) + DefaultTail},
          {"24 bits",
           "default",
           {"10F"},
           Recognized + GraphicsMode("10Fh", "320 x 200 x 16777216", 10, 960) + DefaultTail},
          {"32 bits",
           TestMachine("probex-modes.json"),
           {"120"},
           Recognized + GraphicsMode("120h", "640 x 480 x 2^32", 2, 2560) + modesTail},
          {"0 bits",
           TestMachine("probex-modes.json"),
           {"121"},
           Recognized + GraphicsMode("121h", "640 x 480 x 0", 2, 0) + modesTail},
          {"image pages byte 0",
           "default",
           {"107"},
           Recognized + GraphicsMode("107h", "1280 x 1024 x 256", 1, 1280) + DefaultTail},
      });
}

// Before version 1.2 the tool takes a text mode's resolution as pixels and divides it by the
// character cell; from 1.2 on it prints the numbers as they come. The same modes 3 and 13h are
// therefore run on a 1.1 and a 1.2 profile. Graphics modes are not divided, only halved where they
// are double-scanned.
void AddBiosesBelowOnePointTwoCountInPixels(std::vector<E2eCase>& cases) {
  const std::string vbe11 = TestMachine("probex-vbe11.json");
  const std::string vbe11Tail = ModeRunTail("1.1", "PCSIM VBE 1.1 BIOS", "C000:8016.");
  const std::string vbe12 = TestMachine("probex-vbe12-legacy.json");
  const std::string vbe12Tail = ModeRunTail("1.2", "PCSIM VBE 1.2 BIOS", "C000:8016.");
  // Builds a text mode's analysis with a free cell size. Planes and pages come as one piece of the
  // sentence, such as "4 bit planes per pixel and will support 8", so the caller must keep the
  // wording between the two numbers.
  auto textMode = [](const std::string& shown, const std::string& cell,
                     const std::string& resolution, const std::string& planesAndPages,
                     const std::string& bytesPerLine) {
    return FullySupported(shown) + "This is a text mode.\n\nThis mode's character size is " + cell +
           ".\n\nThis mode's character resolution and supported colors are " + resolution +
           ".\n\nIt has " + planesAndPages + " video page(s).\n\nThere are " + bytesPerLine +
           " bytes per scan line.\n\n";
  };
  // Spelled out because GraphicsMode fixes the cell at 8 x 16. The resolution sentence is left to
  // the rows, as it is the one part that differs between 1.1 and 1.2.
  const std::string mode13 =
      "This is a graphics mode.\n\n"
      "This mode's character size is 8 x 8.\n\n";
  const std::string mode13End =
      "It has 1 bit planes per pixel and will support 1 video page(s).\n\n"
      "There are 320 bytes per scan line.\n\n";
  // Mode 3 on 1.1 gives 720 / 9 = 80 columns, and 400 / 16 = 25 rows halved to 12.5, which rounds
  // to the even 12. Mode 108h has the same numbers but is no standard mode and keeps its 25. A
  // cell side of 0 cannot divide, so that direction keeps its pixels while the other is still
  // divided: 1056 / 8 = 132 beside an undivided 344.
  Add(cases, "BelowVbe12",
      {
          {"1.1: 720 x 400 pixels in 9 x 16 cells, mode 3 halved to 12 (12.5 to even)",
           vbe11,
           {"3"},
           Recognized +
               textMode("3h", "9 x 16", "80 x 12 x 16", "4 bit planes per pixel and will support 8",
                        "160") +
               vbe11Tail},
          {"1.1: the same text mode outside the standard modes",
           vbe11,
           {"108"},
           Recognized +
               textMode("108h", "9 x 16", "80 x 25 x 16",
                        "1 bit planes per pixel and will support 2", "160") +
               vbe11Tail},
          {"1.1: a cell of width 0 keeps the width",
           vbe11,
           {"109"},
           Recognized +
               textMode("109h", "0 x 16", "1056 x 25 x 16",
                        "1 bit planes per pixel and will support 1", "264") +
               vbe11Tail},
          {"1.1: a cell of height 0 keeps the height",
           vbe11,
           {"10A"},
           Recognized +
               textMode("10Ah", "8 x 0", "132 x 344 x 16",
                        "1 bit planes per pixel and will support 1", "264") +
               vbe11Tail},
          {"1.1: mode 13h at 400 rows shows 200",
           vbe11,
           {"13"},
           Recognized + FullySupported("13h") + mode13 +
               "This mode's pixel resolution and supported colors are 320 x 200 x 256.\n\n" +
               mode13End + vbe11Tail},
          {"1.2: mode 13h as reported",
           vbe12,
           {"13"},
           Recognized + FullySupported("13h") + mode13 +
               "This mode's pixel resolution and supported colors are 320 x 400 x 256.\n\n" +
               mode13End + vbe12Tail},
          {"1.2: mode 3 as reported",
           vbe12,
           {"3"},
           Recognized +
               textMode("3h", "9 x 16", "720 x 400 x 16",
                        "4 bit planes per pixel and will support 8", "160") +
               vbe12Tail},
      });
}

void AddOnlyTheDoubleScannedStandardModesAreHalved(std::vector<E2eCase>& cases) {
  // Graphics modes of 320 x 400 on the 1.1 BIOS, on both sides of the
  // standard modes whose rows it counts twice (0-6, 0Dh, 0Eh, 13h).
  const struct {
    // Written in upper case because the same text serves as argument and as expected output, and
    // the tool shows its argument upper-cased: "c" would make the row expect "ch" where "Ch" is
    // printed.
    const char* mode;
    const char* resolution;
  } standardModes[] = {
      {"0", "320 x 200 x 256"}, {"6", "320 x 200 x 256"},  {"7", "320 x 400 x 256"},
      {"C", "320 x 400 x 256"}, {"D", "320 x 200 x 256"},  {"E", "320 x 200 x 256"},
      {"F", "320 x 400 x 256"}, {"12", "320 x 400 x 256"}, {"14", "320 x 400 x 256"},
  };
  std::vector<ProbexRow> rows;
  for (const auto& m : standardModes) {
    // All of these modes share everything but the row count, so a wrong limit in the halving shows
    // as 200 against 400. The neighbours 7, Ch, Fh, 12h and 14h catch a range that reaches too
    // far.
    rows.push_back({m.mode,
                    TestMachine("probex-vbe11.json"),
                    {m.mode},
                    Recognized + GraphicsMode(std::string(m.mode) + "h", m.resolution, 1, 320) +
                        ModeRunTail("1.1", "PCSIM VBE 1.1 BIOS", "C000:8016.")});
  }
  Add(cases, "Halved", rows);
}

}  // namespace

// The groups do not depend on one another; the order of the calls only sets the order of the cases
// in the list.
std::vector<E2eCase> ProbexCases() {
  std::vector<E2eCase> cases;
  AddBareRunsReportTheController(cases);
  AddLongBiosTextsFollowTheLineFitRule(cases);
  AddBiosTextsAndModeListsAreBounded(cases);
  AddModeTextsFromTheCommandLine(cases);
  AddModeAnalysis(cases);
  AddColorCountsAndPages(cases);
  AddBiosesBelowOnePointTwoCountInPixels(cases);
  AddOnlyTheDoubleScannedStandardModesAreHalved(cases);
  return cases;
}
