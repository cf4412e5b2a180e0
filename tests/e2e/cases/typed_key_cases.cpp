#include "e2e/cases/typed_key_cases.h"

#include <initializer_list>

#include "e2e/cases/e2e_case.h"
#include "e2e/scrhunt_texts.h"

// Named, not anonymous: the table's files are compiled as one.
namespace typed_key_rows {

// Digits and x, each its own key (the top row's 1 to 9 and 0 are scan
// codes 02h to 0Bh; x is 2Dh).
std::vector<TypedKey> Typed(const std::string& characters) {
  std::vector<TypedKey> keys;
  for (char character : characters) {
    uint16_t scanCode = character == 'x' ? 0x2D : character == '0' ? 0x0B : character - '1' + 2;
    keys.push_back({static_cast<uint16_t>(scanCode << 8 | static_cast<uint8_t>(character)),
                    std::string(1, character)});
  }
  return keys;
}

const TypedKey Enter = {0x1C0D, "\r"};
const TypedKey Backspace = {0x0E08, "\x7f"};
const TypedKey Escape = {0x011B, "\x1b"};
const TypedKey Up = {0x4800, "\x1b[A"};
const TypedKey Left = {0x4B00, "\x1b[D"};
const TypedKey F3 = {0x3D00, "\x1bOR"};
const TypedKey AltY = {0x1500, "\x1by"};
const TypedKey AltX = {0x2D00, "\x1bx"};
const TypedKey CtrlC = {0x2E03, "\x03"};
const TypedKey CtrlBreak = {CtrlBreakKeystroke, ""};
const TypedKey CtrlBreakWhileDrawing = {CtrlBreakWhileDrawingKeystroke, ""};

std::vector<TypedKey> Keys(std::initializer_list<std::vector<TypedKey>> parts) {
  std::vector<TypedKey> keys;
  for (const std::vector<TypedKey>& part : parts) keys.insert(keys.end(), part.begin(), part.end());
  return keys;
}

std::string FoundAfterTyping(const std::string& mode) {
  return Report + ("Found bios mode " + mode + "h.\n");
}
// Quitting at a beep: the search ends, the display back in text mode.
const std::string QuitAtTheFirstBeep =
    std::string("HARDWARE (1) OR BIOS (0)? 0\n") + ConfirmationText + "\a" + Report +
    "Couldn't find VESA mode.\n"
    "\n"
    "  If you haven't already tried, perhaps you should look for a mode\n"
    "supported in hardware.\n";

}  // namespace typed_key_rows

const std::vector<TypedKeysCase>& TypedKeysCases() {
  using namespace typed_key_rows;
  static const std::vector<TypedKeysCase> cases = {
      // The Up key leaves nothing in the reply; Backspace rubs out the 1.
      {"UpIsIgnored",
       "default",
       {},
       Keys({Typed("1"), {Up, Backspace}, Typed("0"), {Enter}}),
       "MODE INTEGER?0\n"},
      {"LeftAndF3AreIgnored",
       "default",
       {},
       Keys({Typed("19"), {Backspace}, Typed("8"), {Left, F3, Enter}, Typed("0"), {Enter}}),
       "MODE INTEGER?18\nHARDWARE (1) OR BIOS (0)? 0\n" + FoundAfterTyping("105")},
      {"EscapeRubsOutTheReply",
       "default",
       {},
       Keys({Typed("12"), {Escape}, Typed("57"), {Enter}}),
       "MODE INTEGER?57\n" + FoundAfterTyping("102")},
      {"AltKeysAreIgnored",
       "default",
       {},
       Keys({Typed("1"), {AltY, AltX}, Typed("5"), {Enter}}),
       "MODE INTEGER?15\n" + FoundAfterTyping("102")},
      {"ControlCAtAQuestionEndsTheProgram",
       "default",
       {},
       Keys({Typed("12"), {CtrlC}}),
       "MODE INTEGER?12^C\n",
       130},
      {"CtrlBreakAtAQuestionEndsTheProgram",
       "default",
       {},
       Keys({Typed("12"), {CtrlBreak}}),
       "MODE INTEGER?12^C\n",
       130},
      // At a beep Ctrl-C quits the search; the program ends as usual.
      {"ControlCAtABeepEndsTheSearch",
       "univbe",
       {"18"},
       Keys({Typed("0"), {Enter}, Typed("x"), {CtrlC}}),
       QuitAtTheFirstBeep},
      {"CtrlBreakAtABeepEndsTheSearch",
       "univbe",
       {"18"},
       Keys({Typed("0"), {Enter}, Typed("x"), {CtrlBreak}}),
       QuitAtTheFirstBeep},
      // Taken at the beep that follows the frame.
      {"CtrlBreakWhileAFrameIsDrawnEndsTheSearch",
       "univbe",
       {"18"},
       Keys({Typed("0"), {Enter, CtrlBreakWhileDrawing}, Typed("x")}),
       QuitAtTheFirstBeep,
       0,
       false},
  };
  return cases;
}
