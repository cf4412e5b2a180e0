// The DOS programs on DOSBox's own machines (dosbox-s3 is DOSBox's
// machine=svga_s3, and so on), each run's whole transcript worked out by
// hand from what DOSBox's BIOS answers (docs/design/dos-fixture.md), and the
// checks of the DOS platform layer itself (DOSCHECK.COM), of the profile
// fixture (FIXCHECK.COM) and of too little memory (HOLDMEM.COM), which
// have no Linux program.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "e2e/cases/e2e_case.h"

namespace {

using namespace back_end;

constexpr unsigned DosOnly = Linux | Captures | DosboxFixture;

// DOSBox's svga_s3 and vesa_nolfb, which differ only in attribute bit 7
// (linear frame buffer), which PROBEX does not report: the same transcripts.
const std::string S3Recognized =
    "\fYour video system recognizes VESA.\n"
    "\n";
const std::string S3Tail =
    "Your VESA version number = 2\n"
    "\n"
    "Your OEM STRING is 'S3 Incorporated. Trio64'.\n"
    "\n"
    "A list of screen modes supported by your system MIGHT be found at C000:2EAB.\n"
    "\n";
const std::string S3Bare = S3Recognized +
                           "Your VESA version number = 2\n"
                           "\n"
                           "Your OEM STRING is 'S3 Incorporated. Trio64'.\n"
                           "\n"
                           "Your OEM software version =  2 \n"
                           "\n"
                           "Vendor = DOSBox Development Team\n"
                           "\n"
                           "Product name = DOSBox - The DOS Emulator\n"
                           "\n"
                           "Product revision string = DOSBox 0.74-3\n"
                           "\n"
                           "A list of screen modes supported by your system MIGHT be found at "
                           "C000:2EAB.\n"
                           "\n"
                           "Total video memory = 2048K\n"
                           "\n"
                           "\n"
                           "Specify video mode (PROBEX hex-mode) for specific mode analysis.\n"
                           "\n";

// A listed mode DOSBox's BIOS cannot draw in (attribute bit 2 clear).
std::string S3Mode(const std::string& mode, const std::string& kind, const std::string& size,
                   const std::string& resolution, const std::string& planes,
                   const std::string& pages, const std::string& bytes) {
  return S3Recognized + "Your hardware is compatible with screen mode " + mode +
         "h.\n"
         "\n"
         "Your BIOS does not support screen mode " +
         mode +
         "h.\n"
         "\n"
         "This is a " +
         kind +
         " mode.\n"
         "\n"
         "This mode's character size is " +
         size +
         ".\n"
         "\n"
         "This mode's pixel resolution and supported colors are " +
         resolution +
         ".\n"
         "\n"
         "It has " +
         planes + " bit planes per pixel and will support " + pages +
         " video page(s).\n"
         "\n"
         "There are " +
         bytes +
         " bytes per scan line.\n"
         "\n" +
         S3Tail;
}

const std::string Mode101 = S3Mode("101", "graphics", "8 x 16", "640 x 480 x 256", "1", "6", "640");

const char* const NoVideo7 = "\fYou don't have a ORVA/Video7 system.\n";
const char* const VesaModeNotFound =
    "\f\n"
    "Couldn't find VESA mode.\n";
const char* const NotEnoughMemory = "Not enough memory to run this program.\n";

// What DOSCHECK.COM prints for each of its checks.
const char* const Registers =
    "registers loaded: ok\n"
    "DS kept for FFFFh: ok\n"
    "flags masked, interrupts still enabled: ok\n"
    "registers stored: ok\n"
    "input record unchanged: ok\n"
    "DS loaded, ES kept for FFFFh, flags cleared: ok\n"
    "INT 10h: ok\n"
    "INT 16h: ok\n"
    "INT 21h: ok\n"
    "INT 12h: ok\n"
    "vector 100h refused: ok\n";
const char* const MemoryChecks =
    "blocks in the program's segment: ok\n"
    "blocks on paragraph boundaries, apart: ok\n"
    "blocks zero-filled: ok\n"
    "poke and peek by linear address: ok\n"
    "peek outside the program: ok\n"
    "command tail: ok\n"
    "reserving until the arena is full\n";
const char* const TypeAhead =
    "flush finds no key: ok\n"
    "flush empties the BIOS keyboard buffer: ok\n"
    "NUMBER? 7\n"
    "then 7\n";
const char* const ConsoleInput =
    "NUMBER? 42\n"
    "then 42\n"
    "key 90\n"
    "then no key: ok\n"
    "key 0 59\n"
    "flush empties the type-ahead: ok\n"
    "\aafter the bell\n"
    "the screen shows it too: ok\n";
const char* const FaultsShown = "on the screen: Cannot write standard output.\n";

// What FIXCHECK.COM prints.
const char* const FixtureBlock =
    "4F00h: AX=004F\n"
    "0000-0005: 56 45 53 41 00 02\n"
    "000A-000D: 04 03 02 01\n"
    "0012-0015: 20 00 02 01\n"
    "OEM string at buffer+0100\n"
    "mode list at buffer+0106\n"
    "vendor at buffer+0103\n"
    "product at D000:1234\n"
    "revision at buffer+0105\n"
    "0022-002B: 00 00 00 00 00 00 00 00 00 00\n"
    "0100-010B: 41 42 00 56 00 00 01 01 FF FF EE EE\n"
    "4F01h 0101h: AX=004F\n"
    "0000-0001: 1B 00\n"
    "0012-0015: 80 02 E0 01\n"
    "00FE-0101: 00 00 EE EE\n"
    "4F01h 0102h: AX=4F01\n"
    "0000-0001 untouched\n"
    "0012-0015 untouched\n"
    "00FE-0101 untouched\n";
const char* const FixtureAbsent =
    "4F00h: registers unchanged, 0000-0003 untouched\n"
    "4F01h: registers unchanged, 0000-0003 untouched\n"
    "4F02h: registers unchanged, 0000-0003 untouched\n"
    "6F00h: registers unchanged, 0000-0003 untouched\n"
    "6F04h: registers unchanged, 0000-0003 untouched\n"
    "6F05h: registers unchanged, 0000-0003 untouched\n"
    "6F07h: registers unchanged, 0000-0003 untouched\n";
const char* const FixtureSlots =
    "store a: AL=00\n"
    "store b: AL=00\n"
    "store c: AL=00\n"
    "store d: AL=01\n"
    "store e: AL=01\n"
    "keystrokes held: 3\n";

// A program with a Linux build on a DOSBox machine: its own BIOS under
// DOSBox, and every other back end too.
E2eCase Run(const char* name, const char* program, const char* machine,
            std::vector<std::string> args, std::string keys, std::string out, int exitCode = 0,
            DosInput input = DosInput::File) {
  return {name, program, machine, std::move(args), std::move(keys), std::move(out), exitCode,
          "",   0,       input};
}

// A check of DOSCHECK.COM on svga_s3's own BIOS; DOS only.
E2eCase Check(const char* name, const char* check, std::string keys, std::string out, int exitCode,
              DosInput input = DosInput::File, DosOutput output = DosOutput::File,
              const char* session = "") {
  return {name,     "doscheck", "dosbox-s3", {check}, std::move(keys), std::move(out),
          exitCode, "",         DosOnly,     input,   output,          session};
}

// A row on svga_s3 whose output goes to a drive that fills up, holding
// `kept` bytes at the end, after `filler` bytes; DOS only.
E2eCase FullDisk(const char* name, const char* program, std::string keys, std::size_t kept,
                 std::size_t filler = 0) {
  E2eCase row{name, program, "dosbox-s3", {}, std::move(keys), "", 5};
  row.notOn = DosOnly;
  row.output = DosOutput::FullDrive;
  row.session = "full_disk";
  row.keptBytes = kept;
  row.filler = filler;
  return row;
}

// FIXCHECK.COM with the fixture answering from `machine`; no Linux build.
E2eCase FixtureCheck(const char* name, std::string machine, const char* check, const char* out) {
  return {name, "fixcheck", std::move(machine), {check}, "", out, 0, "", Linux | Captures};
}

// A row in the boot where HOLDMEM.COM holds memory for the rows after it.
E2eCase LowMemory(const char* name, const char* program, std::vector<std::string> args,
                  const char* out, int exitCode) {
  return {name, program, "dosbox-s3",    std::move(args), "",          out, exitCode,
          "",   DosOnly, DosInput::File, DosOutput::File, "low_memory"};
}

}  // namespace

std::vector<E2eCase> DosboxCases() {
  std::string notNumbers;
  for (int reply = 0; reply < 160; ++reply) notNumbers += "x\r\n";
  const DosInput Nul = DosInput::Nul;
  const DosInput Keyboard = DosInput::Keyboard;
  return {
      // VIDCAP with the keys at the console and its profile in a file, next
      // after the session's capture: the file is that capture, and the
      // screen, cleared before, holds its summary alone (DOSCHECK's ROWS
      // reads it back). DOSBox's video BIOS is 32K (size byte 40h); its
      // CRC-32 is zlib's of the bytes the capture holds.
      Check("vidcap_screen_cleared", "SCREEN", "", "", 0, Keyboard, DosOutput::Screen),
      {"vidcap_screen", "vidcap", "dosbox-s3", {}, "", "", 0, "", DosOnly, Keyboard},
      Check("vidcap_screen_rows", "ROWS", "",
            "VBE: 2.0, OEM string 'S3 Incorporated. Trio64'\n"
            "Modes captured: 42 of the 42 listed\n"
            "Video7: none\n"
            "Keyboard buffer: 15 keystrokes\n"
            "Video ROM: 32768 bytes, CRC-32 0xa98447fc\n"
            "The video ROM is DOSBox's own stub: no other machine can run it\n",
            0),

      // The platform layer.
      Check("check_registers", "REGISTERS", "", Registers, 0),
      Check("check_memory", "MEMORY", "", MemoryChecks, 2),
      Check("check_lines", "LINES", "abcdefg\r\none\ntwo\r\n\r\nlast",
            "abcd\n[abcd]\none\n[one]\ntwo\n[two]\n\n[]\nlast\n[last]\n", 3),
      Check("check_keys", "KEYS", std::string("x\r\nA\r\n\0;", 8), "x\n[x]\n65\n13\n10\n0\n59\n",
            3),
      // DOSBox's NUL device answers every read with a zero byte: it must end as an empty file does.
      Check("check_keys_nul", "POLL", "", "", 3, Nul),
      Check("check_type_ahead", "TYPEAHEAD", "7\r\n", TypeAhead, 0),
      Check("check_console_input", "CONSOLE", "", ConsoleInput, 0, Keyboard),
      Check("check_console_screen", "SCREEN", "", "", 0, Keyboard, DosOutput::Screen),
      Check("check_stack_guard", "STACK", "", "reaching into the stack guard\n", 4),
      // Writes DOS refuses (the handle closed), then the lines they left on the screen.
      Check("check_lost_output", "LOSTOUTPUT", "", "before the close, ", 5, Keyboard),
      Check("check_lost_console", "LOSTCONSOLE", "", "before the close, after the close\n", 5,
            Keyboard),
      Check("check_faults_shown", "FAULTS", "",
            FaultsShown + std::string("on the screen: Cannot write the console.\n"), 0),

      // PROBEX.
      Run("probex_bare_svga_s3", "probex", "dosbox-s3", {}, "", S3Bare),
      Run("probex_bare_vbe12", "probex", "dosbox-vbe12", {}, "",
          S3Recognized +
              "Your VESA version number = 1.2\n"
              "\n"
              "Your OEM STRING is 'S3 Incorporated. Trio64'.\n"
              "\n"
              "A list of screen modes supported by your system MIGHT be found at C000:2EAB.\n"
              "\n"
              "Total video memory = 2048K\n"
              "\n"
              "\n"
              "Specify video mode (PROBEX hex-mode) for specific mode analysis.\n"
              "\n"),
      Run("probex_bare_vga", "probex", "dosbox-vga", {}, "",
          "\fYour video system is not VESA-aware.\n"),
      Run("probex_101_svga_s3", "probex", "dosbox-s3", {"101h"}, "", Mode101),
      Run("probex_102_svga_s3", "probex", "dosbox-s3", {"102"}, "",
          S3Mode("102", "graphics", "8 x 16", "800 x 600 x 16", "4", "8", "100")),
      Run("probex_112_svga_s3", "probex", "dosbox-s3", {"112H"}, "",
          S3Mode("112", "graphics", "8 x 16", "640 x 480 x 2^32", "1", "1", "2560")),
      Run("probex_8101_svga_s3", "probex", "dosbox-s3", {"8101"}, "",
          S3Recognized +
              "You don't appear to have any type of support for screen mode 8101h.\n"
              "\n" +
              S3Tail),
      Run("probex_bare_nolfb", "probex", "dosbox-nolfb", {}, "", S3Bare),
      Run("probex_101_nolfb", "probex", "dosbox-nolfb", {"101h"}, "", Mode101),

      // ORVA.
      Run("orva_bare_svga_s3", "orva", "dosbox-s3", {}, "", NoVideo7),
      Run("orva_66_vga", "orva", "dosbox-vga", {"66h"}, "", NoVideo7),

      // SCRHUNT.
      Run("scrhunt_15_svga_s3", "scrhunt", "dosbox-s3", {"15"}, "", VesaModeNotFound),
      Run("scrhunt_18_hardware_svga_s3", "scrhunt", "dosbox-s3", {"18"}, "1\r\n",
          "HARDWARE (1) OR BIOS (0)? 1\n"
          "\f\n"
          "Found bios mode 105h.\n"),
      Run("scrhunt_20_bios_svga_s3", "scrhunt", "dosbox-s3", {"20"}, "0\r\n",
          "HARDWARE (1) OR BIOS (0)? 0\n" + std::string(VesaModeNotFound) +
              "\n"
              "  If you haven't already tried, perhaps you should look for a mode\n"
              "supported in hardware.\n"),
      Run("scrhunt_22_hardware_svga_s3", "scrhunt", "dosbox-s3", {"22"}, "1\r\n",
          "HARDWARE (1) OR BIOS (0)? 1\n" + std::string(VesaModeNotFound) +
              "\n"
              "  If you haven't already tried, perhaps you should look for a bios-\n"
              "supported mode.\n"),
      Run("scrhunt_asked_svga_s3", "scrhunt", "dosbox-s3", {}, "abc\r\n18\n5\n",
          "MODE INTEGER?abc\n"
          "Redo from start\n"
          "MODE INTEGER?18\n"
          "HARDWARE (1) OR BIOS (0)? 5\n"
          "\f\n"
          "Found bios mode 105h.\n"),
      Run("scrhunt_15_vga", "scrhunt", "dosbox-vga", {"15"}, "", VesaModeNotFound),
      Run("scrhunt_zero_reply", "scrhunt", "dosbox-s3", {}, "0\r\n", "MODE INTEGER?0\n"),
      Run("scrhunt_input_ended", "scrhunt", "dosbox-s3", {}, "", "MODE INTEGER?", 3),
      Run("scrhunt_nul_input", "scrhunt", "dosbox-s3", {}, "", "MODE INTEGER?", 3, Nul),
      Run("scrhunt_overflow", "scrhunt", "dosbox-s3", {"40000"}, "", "Overflow\n", 6),

      // A drive that fills up: in the session full_disk drive D: is a tmpfs
      // of 8 KB (skipped where none can be mounted), which the rows writing
      // there fill in turn. DOSBox keeps a file's last 4 KB in its own
      // buffer and reports a write cut short only when that buffer goes
      // out, so only output beyond that meets the full disk: VIDCAP's
      // capture fills the drive (its first 8,192 bytes, those of the capture
      // in the svga_s3 session); PROBEX writes on after 4,000 bytes RUNWITH
      // copies into its output first; SCRHUNT answers 160 replies that are
      // no number (33 bytes each).
      FullDisk("vidcap_full_disk", "vidcap", "", 8192),
      FullDisk("probex_full_disk", "probex", "", 0, 4000),
      FullDisk("scrhunt_full_disk", "scrhunt", notNumbers, 0),
      Check("faults_shown_full_disk", "FAULTS", "", FaultsShown, 0, DosInput::File, DosOutput::File,
            "full_disk"),

      // The profile fixture itself, on profiles of tests/machines.
      FixtureCheck("fixture_block", TestMachine("fixture-block-256.json"), "BLOCK", FixtureBlock),
      FixtureCheck("fixture_absent", "vga", "ABSENT", FixtureAbsent),
      FixtureCheck("fixture_slots", TestMachine("fixture-block-256.json"), "SLOTS", FixtureSlots),

      // Too little memory: HOLDMEM stays resident holding all but so many
      // kilobytes for the rows after it. SCRHUNT needs about 45K (image,
      // BSS and stack), PROBEX 44K, DOSCHECK 30K, ORVA 24K.
      LowMemory("low_memory_hold_36k", "holdmem", {"36"}, "", 0),
      LowMemory("low_memory_block", "doscheck", {"BLOCK"},
                "a block under 64K: ok\n"
                "the stack inside the block: ok\n",
                0),
      LowMemory("low_memory_scrhunt", "scrhunt", {"15"}, NotEnoughMemory, 1),
      LowMemory("low_memory_probex", "probex", {"101"}, NotEnoughMemory, 1),
      LowMemory("low_memory_hold_8k", "holdmem", {"8"}, "", 0),
      LowMemory("low_memory_orva", "orva", {}, NotEnoughMemory, 1),
  };
}
