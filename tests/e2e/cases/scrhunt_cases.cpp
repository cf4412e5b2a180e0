// SCRHUNT's end-to-end cases: the whole transcript of each run (intake,
// search, report, graphical confirmation).
#include <string>
#include <vector>

#include "e2e/cases/e2e_case.h"
#include "e2e/scrhunt_texts.h"

namespace {

// Expected after a failed search in which the user asked for BIOS support by replying 0: the
// advice names the kind of support that was not tried.
const char* const AdviceHardware =
    "\n"
    "  If you haven't already tried, perhaps you should look for a mode\n"
    "supported in hardware.\n";
// The counterpart for a search that wanted hardware support, after a reply other than 0.
const char* const AdviceBios =
    "\n"
    "  If you haven't already tried, perhaps you should look for a bios-\n"
    "supported mode.\n";

// One bell sounds for each candidate mode put on the screen, so the count tells how many were
// shown before the run ended. It must not be negative: the cast would turn it into a huge length.
std::string Bells(int count) {
  return std::string(static_cast<size_t>(count), '\a');
}

// One run with its typed keys. Unlike the PROBEX rows, the name is used as it stands, without
// CaseName, so it has to be fit for a case name already.
struct ScrhuntCase {
  const char* name;
  std::string machine;
  std::vector<std::string> args;
  // Typed replies end with "\n", while keys read singly stand alone. An extended key is a zero
  // byte and a second byte, which a std::string can hold only if it is built with an explicit
  // length.
  std::string keys;
  std::string lines;  // "\n" for CR LF
  // Rows that leave this out expect 0. The overflow rows set 6, the number BASIC gives to its
  // Overflow error.
  int exitCode = 0;
};

void AddCases(std::vector<E2eCase>& cases, const std::string& group,
              const std::vector<ScrhuntCase>& rows) {
  for (const ScrhuntCase& row : rows) {
    // The lines are taken unchanged: no form feed is put in front, as it is for PROBEX.
    cases.push_back({"Scrhunt" + group + "_" + row.name, "scrhunt", row.machine, row.args, row.keys,
                     row.lines, row.exitCode, ""});
  }
}

std::string Found(const std::string& mode) {
  // The parentheses build a std::string first, so the join also works if Report is a plain
  // character array.
  return Report + ("Found bios mode " + mode + "h.\n");
}
std::string NotFound() {
  return Report + std::string("Couldn't find VESA mode.\n");
}
// The question and the echo of what was typed. A reply that is not a number brings the whole
// question again, so such a row holds Asked twice with "Redo from start" between.
std::string Asked(const std::string& reply) {
  return HardwareQuestion + reply + "\n";
}

// Follows the mode number from the command line, or from the prompt if the argument gives 0, to
// the question about hardware. An argument that is no number counts as 0 and leads to the prompt,
// whereas a reply that is no number is asked again. A reply of 0 ends the run with exit code 0.
void AddIntake(std::vector<E2eCase>& cases) {
  // Separate arguments are read as one number, so "1" and "8" give 18, and "&H10" gives 16. 40000
  // is above 32767, the largest 16-bit integer, and 1E39 is above the single-precision range.
  // After the overflow at the prompt the "15" still waiting in the keys is not read. For the
  // hardware question any reply tried other than 0, even -1, selects hardware.
  AddCases(
      cases, "Intake",
      {ScrhuntCase{"Mode15AsksNothing", "default", {"15"}, "", Found("102")},
       ScrhuntCase{"Mode18AsksForHardware", "default", {"18"}, "0\n", Asked("0") + Found("105")},
       ScrhuntCase{
           "NoArgumentAsksForTheMode", "default", {}, "15\n", "MODE INTEGER?15\n" + Found("102")},
       ScrhuntCase{
           "ZeroAsksForTheMode", "default", {"0"}, "15\n", "MODE INTEGER?15\n" + Found("102")},
       ScrhuntCase{
           "LettersAskForTheMode", "default", {"abc"}, "15\n", "MODE INTEGER?15\n" + Found("102")},
       ScrhuntCase{"ModeReplyEighteenAsksForHardware",
                   "default",
                   {},
                   "18\n0\n",
                   "MODE INTEGER?18\n" + Asked("0") + Found("105")},
       ScrhuntCase{"ModeReplyZeroEndsWithoutAnything", "default", {}, "0\n", "MODE INTEGER?0\n"},
       ScrhuntCase{"ModeReplyNotANumberIsAskedAgain",
                   "default",
                   {},
                   "x\n15\n",
                   "MODE INTEGER?x\nRedo from start\nMODE INTEGER?15\n" + Found("102")},
       ScrhuntCase{"BlankBetweenDigits", "default", {"1", "8"}, "0\n", Asked("0") + Found("105")},
       ScrhuntCase{"HexadecimalNumber", "default", {"&H10"}, "0\n", Asked("0") + Found("103")},
       ScrhuntCase{"LettersAfterTheNumber", "default", {"18xyz"}, "0\n", Asked("0") + Found("105")},
       ScrhuntCase{
           "NearestIntegerBeyond16BitsOverflows", "default", {"40000"}, "", "Overflow\n", 6},
       ScrhuntCase{"BeyondSingleRangeOverflows", "default", {"1E39"}, "", "Overflow\n", 6},
       ScrhuntCase{"ModeReplyBeyondSingleRangeOverflows",
                   "default",
                   {},
                   "1E39\n15\n",
                   "MODE INTEGER?1E39\nOverflow\n",
                   6},
       // 13.5 rounds to 14, but names no screen: 800 x 600 in 16 colours.
       ScrhuntCase{
           "FractionAsksForHardware", "default", {"13.5"}, "0\n", Asked("0") + Found("102")},
       // 105h has bit 0 only, 130h bit 2 only; 120h, listed first, lacks bit 1.
       ScrhuntCase{"ReplyFiveWantsHardware",
                   TestMachine("scrhunt-support.json"),
                   {"18"},
                   "5\n",
                   Asked("5") + Found("105")},
       ScrhuntCase{"ReplyMinusOneWantsHardware",
                   TestMachine("scrhunt-support.json"),
                   {"18"},
                   "-1\n",
                   Asked("-1") + Found("105")},
       ScrhuntCase{"ReplyZeroWantsBios",
                   TestMachine("scrhunt-support.json"),
                   {"18"},
                   "0\n",
                   Asked("0") + Found("130")},
       ScrhuntCase{"HardwareReplyNotANumberIsAskedAgain",
                   TestMachine("scrhunt-support.json"),
                   {"18"},
                   "abc\n1\n",
                   Asked("abc") + "Redo from start\n" + Asked("1") + Found("105")}});
}

// Checks which text ends a search: a plain find, a find in 256 colours where 16 were wanted, or a
// failure with or without advice. Only modes that lead to the hardware question get advice, and it
// depends on the reply given there.
void AddReport(std::vector<E2eCase>& cases) {
  // Modes 15 and 17 on the profile without 16-colour modes end in Substituted, while 16 wants 256
  // colours from the start and ends in Found with the same 103h. For the text modes the version
  // matters: 1056 x 400 becomes 132 x 25 before 1.2 and stays far from any text size on 1.2. An
  // empty cell gives no match instead of a division by zero.
  AddCases(
      cases, "Report",
      {ScrhuntCase{"Mode17ServedBy256Colors",
                   TestMachine("scrhunt-no16.json"),
                   {"17"},
                   "",
                   Substituted("105")},
       ScrhuntCase{"Mode15SkipsTheSixteenBitMode",
                   TestMachine("scrhunt-no16.json"),
                   {"15"},
                   "",
                   Substituted("103")},
       ScrhuntCase{"Mode16SkipsTheSixteenBitMode",
                   TestMachine("scrhunt-no16.json"),
                   {"16"},
                   "0\n",
                   Asked("0") + Found("103")},
       ScrhuntCase{"Mode14OnlyInDirectColor",
                   TestMachine("scrhunt-no16.json"),
                   {"14"},
                   "0\n",
                   Asked("0") + NotFound() + AdviceHardware},
       ScrhuntCase{
           "Mode20NotFoundInBios", "vga", {"20"}, "0\n", Asked("0") + NotFound() + AdviceHardware},
       ScrhuntCase{
           "Mode20NotFoundInHardware", "vga", {"20"}, "1\n", Asked("1") + NotFound() + AdviceBios},
       ScrhuntCase{"Mode15NotFoundWithoutAdvice", "vga", {"15"}, "", NotFound()},
       // The advice follows the 256-colour test, not the target: 13.5
       // rounds to 14 but is searched in 16 colours; 22.7 rounds to 23.
       ScrhuntCase{"FractionNotFoundGetsAdvice",
                   "vga",
                   {"13.5"},
                   "1\n",
                   Asked("1") + NotFound() + AdviceBios},
       ScrhuntCase{"FractionRoundingOddNotFoundWithoutAdvice", "vga", {"22.7"}, "", NotFound()},
       ScrhuntCase{"Mode13Is800x600", "default", {"13"}, "", Found("102")},
       ScrhuntCase{"Mode23Is132x25", "default", {"23"}, "", Found("109")},
       ScrhuntCase{"Mode24Is132x43", "default", {"24"}, "", Found("10A")},
       ScrhuntCase{"Mode25Is132x50", "default", {"25"}, "", Found("10B")},
       ScrhuntCase{"Mode26Is800x600", "default", {"26"}, "", Found("102")},
       // VBE 1.1: 1056 / 8 = 132 columns, 400 / 16 = 25 rows.
       ScrhuntCase{"TextModeInPixelsBeforeVbe12",
                   TestMachine("scrhunt-vbe11.json"),
                   {"23"},
                   "",
                   Found("109")},
       ScrhuntCase{"TextModeWithSmallCellBeforeVbe12",
                   TestMachine("scrhunt-vbe11.json"),
                   {"25"},
                   "",
                   Found("10B")},
       ScrhuntCase{"TextModeWithEmptyCellNeverMatches",
                   TestMachine("scrhunt-vbe11.json"),
                   {"24"},
                   "",
                   NotFound()},
       // VBE 1.2 is not older: its 1056 x 400 stays 1056 x 400.
       ScrhuntCase{"TextModeInPixelsOnVbe12", "vbe12", {"23"}, "", NotFound()},
       ScrhuntCase{"Vbe12Mode18InHardware", "vbe12", {"18"}, "1\n", Asked("1") + Found("105")},
       // The BIOS builds the list in the information buffer's reserved area:
       // mode information written there would end the list before 105h.
       ScrhuntCase{"ModeListBuiltInsideTheControllerBlock",
                   TestMachine("list-in-reserved-area.json"),
                   {"17"},
                   "",
                   Substituted("105")}});
}

// The univbe machine leaves bit 2 out of every mode. Mode 18 has four
// 1024 x 768 candidates of 256 colours: 105h, 116h, 117h, 118h.
void AddGraphicalConfirmation(std::vector<E2eCase>& cases) {
  // The keys run in a fixed order: the reply to the question, one key to start, one verdict for
  // each candidate, and after an acceptance an "n" for the environment offer. Replying 1 skips the
  // confirmation altogether. Mode 17 asks no question, so its keys begin with the start key. The
  // extended start key needs the length 6, since a plain literal would end at its zero byte. A
  // "\x" escape takes in every hex digit behind it, so those keys stand last in their literals.
  AddCases(cases, "GraphicalConfirmation",
           {ScrhuntCase{
                "HardwareWantedTrustsTheWalk", "univbe", {"18"}, "1\n", Asked("1") + Found("105")},
            ScrhuntCase{"HardwareWantedShowsNothing",
                        "univbe",
                        {"22"},
                        "1\n",
                        Asked("1") + NotFound() + AdviceBios},
            ScrhuntCase{"EscapeAtTheStart",
                        "univbe",
                        {"18"},
                        "0\n\x1b",
                        Asked("0") + ConfirmationText + NotFound() + AdviceHardware},
            ScrhuntCase{"ControlCAtTheStart",
                        "univbe",
                        {"18"},
                        "0\n\x03",
                        Asked("0") + ConfirmationText + NotFound() + AdviceHardware},
            ScrhuntCase{"EscapeAtTheFirstBeep",
                        "univbe",
                        {"18"},
                        "0\nx\x1b",
                        Asked("0") + ConfirmationText + Bells(1) + NotFound() + AdviceHardware},
            ScrhuntCase{"ControlCAtTheSecondBeep",
                        "univbe",
                        {"18"},
                        "0\nxn\x03",
                        Asked("0") + ConfirmationText + Bells(2) + NotFound() + AdviceHardware},
            ScrhuntCase{"AllRejectedInOnePass",
                        "univbe",
                        {"18"},
                        "0\nxnnnn",
                        Asked("0") + ConfirmationText + Bells(4) + NotFound() + AdviceHardware},
            ScrhuntCase{"UpperCaseYAcceptsTheFirst",
                        "univbe",
                        {"18"},
                        "0\nxYn",
                        Asked("0") + ConfirmationText + Bells(1) + Found("105") +
                            EnvironmentOffer("SET MODE18=105")},
            ScrhuntCase{"ExtendedStartKeyStarts",
                        "univbe",
                        {"18"},
                        std::string("0\n\0;yn", 6),
                        Asked("0") + ConfirmationText + Bells(1) + Found("105") +
                            EnvironmentOffer("SET MODE18=105")},
            // Nothing of 16 colours at 1024 x 768: the second pass shows 105h.
            ScrhuntCase{"SixteenWantedOnly256Shown",
                        TestMachine("scrhunt-univbe-256only.json"),
                        {"17"},
                        "xYn",
                        ConfirmationText + Bells(1) + Substituted("105") +
                            EnvironmentOffer("SET MODE17=105")},
            ScrhuntCase{"SixteenWantedOnly256Rejected",
                        TestMachine("scrhunt-univbe-256only.json"),
                        {"17"},
                        "x\r",
                        ConfirmationText + Bells(1) + NotFound()}});
}

// The first candidate, 105h, rejected by each key; y accepts the next, 116h.
void AddRejection(std::vector<E2eCase>& cases) {
  // Any key tried here other than y moves on to the next candidate. The arrow and function keys
  // send two bytes that must be taken as one verdict: if the "H" were left over, it would reject
  // 116h too and y would accept 117h, with three bells.
  const struct {
    const char* name;
    std::string key;
  } verdicts[] = {{"UpperCaseN", "N"},
                  {"LowerCaseN", "n"},
                  {"Enter", "\r"},
                  {"Space", " "},
                  {"UpArrow", std::string("\0H", 2)},
                  {"FunctionKeyOne", std::string("\0;", 2)}};
  for (const auto& verdict : verdicts) {
    // Two bells are expected, one for 105h and one for 116h. The final "n" goes to the environment
    // offer. The case is built directly, so its name repeats the prefix that AddCases would have
    // added.
    cases.push_back({std::string("ScrhuntRejection_") + verdict.name,
                     "scrhunt",
                     "univbe",
                     {"18"},
                     "0\nx" + verdict.key + "yn",
                     Asked("0") + ConfirmationText + Bells(2) + Found("116") +
                         EnvironmentOffer("SET MODE18=116"),
                     0,
                     ""});
  }
}

}  // namespace

// Each call builds the whole list anew and hands it to the caller; the groups share no state, so
// their order matters only for the order of the cases.
std::vector<E2eCase> ScrhuntCases() {
  std::vector<E2eCase> cases;
  AddIntake(cases);
  AddReport(cases);
  AddGraphicalConfirmation(cases);
  AddRejection(cases);
  return cases;
}
