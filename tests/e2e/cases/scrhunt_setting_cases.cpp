// SCRHUNT's end-to-end cases from the mode confirmed by eye to the SET
// command in the keyboard buffer: the whole transcript of each run, and
// what the command interpreter would find waiting once the program has
// ended.
#include <string>
#include <vector>

#include "e2e/cases/e2e_case.h"
#include "e2e/scrhunt_texts.h"

namespace {

// Every run here answers the question with 0 (BIOS).
const std::string AskedBios = std::string(HardwareQuestion) + "0\n";

const char* const Bell = "\a";
const char* const ClearScreen = "\f";

const char* const Found105 =
    "\n"
    "Found bios mode 105h.\n";

const char* const Found102 =
    "\n"
    "Found bios mode 102h.\n";

const char* const Well105 =
    "\n"
    "  Well, I couldn't find a VESA mode with 16 colors, but I found bios\n"
    "mode 105h.  It has 256 colors.\n";

const char* const TooLong =
    "The command is too long for the keyboard buffer; please type it yourself.\n";

const char* const SetMode18Typed =
    "SET MODE18=105<Enter> "
    "[1F53 1245 1454 3920 324D 184F 2044 1245 0231 0938 0D3D 0231 0B30 0635 1C0D]";

const char* const SetMode17Typed =
    "SET MODE17=105<Enter> "
    "[1F53 1245 1454 3920 324D 184F 2044 1245 0231 0837 0D3D 0231 0B30 0635 1C0D]";

E2eCase Setting(const char* name, const std::string& machine, const std::string& mode,
                const std::string& keys, const std::string& out, const std::string& keysLeft) {
  return {
      std::string("ScrhuntSetting_") + name, "scrhunt", machine, {mode}, keys, out, 0, keysLeft};
}

// Mode 18 on UNIVBE: hardware question answered 0, a key to start, Y at the
// beep of 105h, then `answer` to the offer.
E2eCase Mode18Answered(const char* name, const std::string& answer, bool typed) {
  return Setting(name, "univbe", "18", "0\n y" + answer,
                 AskedBios + ConfirmationText + Bell + ClearScreen + Found105 +
                     EnvironmentOffer("SET MODE18=105"),
                 typed ? SetMode18Typed : "");
}

}  // namespace

std::vector<E2eCase> ScrhuntSettingCases() {
  return {
      Mode18Answered("Mode18AnswerY", "y", true),
      Mode18Answered("Mode18AnswerUpperY", "Y", true),
      Mode18Answered("Mode18AnswerEnter", "\r", true),
      Mode18Answered("Mode18AnswerEscape", "\x1b", true),
      Mode18Answered("Mode18AnswerN", "n", false),
      Mode18Answered("Mode18AnswerUpperN", "N", false),
      // The first key waiting after the verdict answers; those behind it
      // are never read.
      Mode18Answered("Mode18FirstWaitingKeyAnswers", "ynnn", true),
      Mode18Answered("Mode18FirstWaitingKeyDeclines", "nyyy", false),
      // 16 colours wanted: 104h is shown and rejected in the first pass,
      // 105h accepted in the 256-colour pass.
      Setting("Mode17ThroughThe256ColourPass", "univbe", "17", " nyy",
              std::string(ConfirmationText) + Bell + Bell + ClearScreen + Well105 +
                  EnvironmentOffer("SET MODE17=105"),
              SetMode17Typed),
      // SET MODE13.5=102 and Enter are 17 keystrokes for a 15-slot buffer.
      Setting("FractionalModeTooLongForTheBuffer", "univbe", "13.5", "0\n yy",
              AskedBios + ConfirmationText + Bell + ClearScreen + Found102 +
                  EnvironmentOffer("SET MODE13.5=102") + TooLong,
              ""),
      // The command fits a 14-slot buffer, its Enter does not.
      Setting("EnterDoesNotFitTheBuffer", TestMachine("scrhunt-setting-14-slots.json"), "18",
              "0\n yy",
              AskedBios + ConfirmationText + Bell + ClearScreen + Found105 +
                  EnvironmentOffer("SET MODE18=105") + TooLong,
              ""),
  };
}
