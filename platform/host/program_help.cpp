#include "platform/host/program_help.h"

#include <cstring>

namespace pcsim {
namespace {

// The texts are pasted into HelpText as they stand, so each one that is not empty ends with its
// own line end. A part that a program does not have is "" and not a null pointer, which could not
// be appended to a string.
struct ProgramHelp {
  // Matched exactly, case included, and also used to build the manual's path: "orva" gives
  // docs/man/orva.1.
  const char* name;
  const char* usage;        // the lines after "Usage: "
  const char* summary;      // what the program does
  const char* environment;  // its own variables, after PCSIM_MACHINE, PCSIM_TRACE and PCSIM_TSR
  // Its codes beyond 0, 2 and 5, in order around 5.
  const char* exitCodesBelow5;
  // Kept apart from the codes below 5 because the shared text for code 5 stands between the two.
  // For scrhunt the list so runs 0, 2, 3, 5, 6, 130.
  const char* exitCodesAbove5;
};

// Only SCRHUNT waits for keys (so only it meets the end of its input, draws
// a screen at the terminal or leaves screenshots); SCRHUNT and ORVA read
// numbers that can overflow.
constexpr ProgramHelp Programs[] = {
    {"scrhunt", "scrhunt [MODE]\n",
     "Finds the VESA mode that stands for the ZARDEX mode number MODE (14-25) and\n"
     "offers to make the MODE## setting, on a simulated PC. Without MODE it asks\n"
     "for one. When the VESA services come from UNIVBE it shows each candidate\n"
     "mode and asks whether you see its frame: Y, N or Enter, Esc to stop (Esc\n"
     "and a key within 50 ms is that key with Alt). A reply typed at a terminal:\n"
     "Backspace rubs out, Esc rubs it all out, Enter ends it, other keys that\n"
     "type nothing are ignored. Keystrokes left for the DOS command interpreter\n"
     "are shown on standard error at exit.\n",
     "  PCSIM_SCREENSHOTS  a directory for a PNG of each screen waited at in a\n"
     "                     graphics mode or a VESA text mode, numbered uniquely\n"
     "  PCSIM_PICTURE      braille or cells: how the terminal draws a graphics screen\n"
     "                     under UTF-8 (without UTF-8 it is plain ASCII)\n"
     "  NO_COLOR           draw the screen without colour\n"
     "  TERM               unset, empty or dumb: no escape sequences at all\n",
     "  3  the input ended while the program waited for a key or a reply\n",
     "  6  \"Overflow\": a number too large (scrhunt 40000)\n"
     "  130  Ctrl-C at a question (the end by SIGINT, which a shell reports so)\n"},
    {"probex", "probex [MODE]\n",
     "Reports what the VESA BIOS Extension of a simulated PC says about the video\n"
     "card and, given a hexadecimal mode number (101h, 101H or 101), about that\n"
     "mode.\n",
     "", "", ""},
    {"orva", "orva [MODE]\n",
     "Reports the video memory of a Video7 adapter on a simulated PC and, given a\n"
     "hexadecimal mode number (66h), whether the adapter supports that mode and at\n"
     "what resolution.\n",
     "", "", "  6  \"Overflow\": a mode number above FFFFh\n"},
    {"vidcap", "vidcap > FILE.json\n",
     "Asks the video BIOS of a simulated PC what SCRHUNT, PROBEX and ORVA ask it\n"
     "and writes the answers on standard output as a machine profile. On a real\n"
     "PC, run VIDCAP.COM the same way and replay its profile with PCSIM_MACHINE.\n"
     "Bytes of a block that the BIOS left unwritten, which the profile holds as\n"
     "zeros, are named on standard error, one line a block. At a terminal, with the\n"
     "profile going to a file, the terminal shows what it asks and then a summary.\n",
     "", "", ""},
};

// The result points into the static table, so it stays valid for the whole run and is not freed. A
// name that is not in the table gives null, which the caller must check.
const ProgramHelp* FindProgram(const char* program) {
  for (const ProgramHelp& help : Programs) {
    if (std::strcmp(help.name, program) == 0) return &help;
  }
  return nullptr;
}

std::string HelpText(const ProgramHelp& help) {
  std::string name = help.name;
  // Starting from a std::string makes each + join text; two plain character pointers cannot be
  // added. The usage text ends its own line, and the seven spaces after it are as wide as "Usage:
  // ", so the second form lines up under the first.
  return std::string("Usage: ") + help.usage + "       " + name + " --help | --version\n\n" +
         help.summary +
         "\n"
         "Everything after the program's name is passed to it as DOS passes a command\n"
         "line; --help or --version alone prints this text or the version. With the\n"
         "keys at a terminal and the output in a file, the terminal shows it too.\n"
         "\n"
         "Environment:\n"
         "  PCSIM_MACHINE      the simulated PC: a built-in machine (pcsim list), a\n"
         "                     profile file (a path with a \"/\" or ending in \".json\"), or\n"
         "                     rom:FILE, a video option ROM (rom:CAPTURE.json: the ROM\n"
         "                     VIDCAP saved there); unset or empty: default\n"
         "  PCSIM_TRACE=1      one line on standard error for each interrupt call\n"
         "  PCSIM_TSR=univbe   a UNIVBE-like resident program on top of the video BIOS\n" +
         help.environment +
         "\n"
         "Exit status:\n"
         "  0  the program ran to its end\n"
         "  2  a PCSIM_ setting was refused, the machine could not start, the video\n"
         "     ROM stopped, or the arguments are longer than DOS passes (125\n"
         "     characters)\n" +
         help.exitCodesBelow5 +
         "  5  standard output could not be written in full (a full disk, a closed\n"
         "     output, a broken pipe, a file-size limit): what it holds is incomplete\n" +
         help.exitCodesAbove5 +
         "\n"
         "The manual: man " +
         name + " (in the source tree: man -l docs/man/" + name +
         ".1).\n"
         "Machines and profiles: pcsim --help.\n";
}

}  // namespace

// Both lines carry their line end, so HelpRequested adds only the one that closes the version
// line.
const char* const CopyrightLines =
    "Copyright (c) 2026 the ZARDEX video utilities authors.\n"
    "Free software under the MIT licence (the LICENSE file of the sources).\n";

std::string VersionLine(const std::string& program) {
  // ZT_VERSION has to be a string literal: it is joined to the literal before it at compile time.
  // No line end is added, so a caller can place the line in a longer text.
  return program + " (ZARDEX video utilities) " ZT_VERSION;
}

std::optional<std::string> HelpRequested(const char* program, int argc, const char* const* argv) {
  // The count includes the program's own name, so 2 means exactly one argument. With "scrhunt
  // --help 14" the count is 3, and the words are left to the program as its ordinary command line.
  if (argc != 2) return std::nullopt;
  const ProgramHelp* help = FindProgram(program);
  // An unknown program gets no answer even to --version, although VersionLine itself needs no
  // table entry.
  if (help == nullptr) return std::nullopt;
  if (std::strcmp(argv[1], "--help") == 0) return HelpText(*help);
  if (std::strcmp(argv[1], "--version") == 0) {
    return VersionLine(program) + "\n" + CopyrightLines;
  }
  // Another single argument, such as the mode in "probex 101h", is no request.
  return std::nullopt;
}

}  // namespace pcsim
