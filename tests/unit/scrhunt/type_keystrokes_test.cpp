// TypeKeystrokes on the simulated PC: the keystroke words that reach the
// BIOS keyboard buffer, the semicolon and blank rules, and the stop at the
// first keystroke the buffer refuses.
#include "scrhunt/type_keystrokes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/test_machine.h"

namespace {

using Words = std::vector<uint16_t>;

// Each call starts a new machine, so a test or loop step that calls this begins with an empty
// keyboard buffer and call log. The slots value is the number of keystrokes the buffer takes
// before it refuses one.
void StartMachineWithSlots(int slots) {
  pcsim::StartMachine(R"({"keyboard_slots": )" + std::to_string(slots) + "}");
}

// The cast to uint8_t matters where char is signed: the byte FFh has to arrive as code 255, not as
// -1.
Text TextOf(const std::string& bytes) {
  Text text;
  for (char byte : bytes) text.Append(static_cast<uint8_t>(byte));
  return text;
}

// The register sets are thrown away here, so a test that checks register contents calls
// TypeKeystrokes itself.
bool Type(const std::string& bytes) {
  RegisterSet InRegs;
  RegisterSet OutRegs;
  return TypeKeystrokes(TextOf(bytes), InRegs, OutRegs);
}

struct TypingCase {
  const char* name;
  std::string text;
  Words words;
  // GoogleTest finds this through argument-dependent lookup and prints the case's name instead of
  // a dump of the object's bytes.
  friend void PrintTo(const TypingCase& run, std::ostream* os) { *os << run.name; }
};

class TypedText : public testing::TestWithParam<TypingCase> {};

// Fifteen slots hold even the longest case, the 14 characters of SetCommand plus Enter, so no case
// here can fail through a refusal.
TEST_P(TypedText, StoresTheseKeystrokesAndNoOthers) {
  StartMachineWithSlots(15);
  EXPECT_TRUE(Type(GetParam().text));
  EXPECT_EQ(pcsim::KeyboardBufferWords(), GetParam().words);
}

// In each word the high byte is the key's scan code and the low byte the character: 1E41h is key
// 1Eh with 'A', and 1C0Dh is Enter. Outer blanks go first, then a single final semicolon is
// dropped together with Enter, while a final pair types one semicolon and keeps Enter. The
// literals holding \x7F and \xFF are split because a hex escape would take the following 'b' as
// another digit.
INSTANTIATE_TEST_SUITE_P(
    TypeKeystrokes, TypedText,
    testing::Values(
        TypingCase{"MixedCaseWithBlank", "Ab 1", {0x1E41, 0x3062, 0x3920, 0x0231, 0x1C0D}},
        TypingCase{"SetCommand",
                   "SET MODE18=105",
                   {0x1F53, 0x1245, 0x1454, 0x3920, 0x324D, 0x184F, 0x2044, 0x1245, 0x0231, 0x0938,
                    0x0D3D, 0x0231, 0x0B30, 0x0635, 0x1C0D}},
        TypingCase{"FinalSemicolonSuppressesEnter", "a;", {0x1E61}},
        TypingCase{"EmptyTextIsEnterAlone", "", {0x1C0D}},
        TypingCase{"BlanksOnlyAreEnterAlone", "   ", {0x1C0D}},
        TypingCase{"LoneSemicolonStoresNothing", ";", {}},
        TypingCase{"DoubledSemicolonTypesOneAndEnter", ";;", {0x273B, 0x1C0D}},
        TypingCase{"TripledSemicolonTypesTwoAndEnter", ";;;", {0x273B, 0x273B, 0x1C0D}},
        TypingCase{"TextEndingInDoubledSemicolon", "a;;", {0x1E61, 0x273B, 0x1C0D}},
        TypingCase{"SemicolonBeforeTrailingBlanksIsFinal", "  a; ", {0x1E61}},
        TypingCase{"InnerBlanksTypedOuterBlanksNot", "  x y  ", {0x2D78, 0x3920, 0x1579, 0x1C0D}},
        TypingCase{"InnerSemicolonIsTyped", "a;b", {0x1E61, 0x273B, 0x3062, 0x1C0D}},
        TypingCase{"TabLeftOut", "a\tb", {0x1E61, 0x3062, 0x1C0D}},
        TypingCase{"DeleteLeftOut",
                   "a\x7F"
                   "b",
                   {0x1E61, 0x3062, 0x1C0D}},
        TypingCase{"CodesAbove126LeftOut",
                   "a\x80\xFF"
                   "b",
                   {0x1E61, 0x3062, 0x1C0D}},
        // A tab is not a blank: it keeps the final semicolon from being final.
        TypingCase{"TabAfterSemicolonKeepsEnter", "a;\t", {0x1E61, 0x273B, 0x1C0D}}),
    [](const testing::TestParamInfo<TypingCase>& info) { return std::string(info.param.name); });

// Each row of the keyboard's keys gives consecutive scan codes, so the whole
// table can be checked key by key from the layout of the keys alone.
struct KeyRow {
  // Both strings list the same keys from left to right, so an index means the same key in either.
  const char* unshifted;
  const char* shifted;
  // The key at index i has scan code firstScanCode + i: in the row starting at 10h, 'e' is at
  // index 2 and gets 12h.
  uint8_t firstScanCode;
};

TEST(TypeKeystrokes, EveryPrintableCharacterGetsTheScanCodeOfItsKey) {
  const KeyRow rows[] = {
      {"1234567890-=", "!@#$%^&*()_+", 0x02},
      {"qwertyuiop[]", "QWERTYUIOP{}", 0x10},
      {"asdfghjkl;'`", "ASDFGHJKL:\"~", 0x1E},
      {"\\zxcvbnm,./", "|ZXCVBNM<>?", 0x2B},
      {" ", " ", 0x39},
  };
  int charactersChecked = 0;
  for (const KeyRow& row : rows) {
    for (const char* keys : {row.unshifted, row.shifted}) {
      std::string text(keys);
      // A new machine for each string is needed: the longest strings have 12 characters, which
      // with the two letters and Enter fill all 15 slots.
      StartMachineWithSlots(15);
      // Between two letters, so that the space is not an outer blank.
      ASSERT_TRUE(Type("q" + text + "q"));
      Words words = pcsim::KeyboardBufferWords();
      // The three extra words are the two letters q and Enter. This has to be an ASSERT, since the
      // loop below indexes by the text's length.
      ASSERT_EQ(words.size(), text.size() + 3) << text;
      for (std::size_t i = 0; i < text.size(); ++i) {
        // For 'w', index 1 in the row starting at 10h, this gives 1177h. The lookup at i + 1 skips
        // the leading q.
        uint16_t expected =
            static_cast<uint16_t>((row.firstScanCode + i) << 8 | static_cast<uint8_t>(text[i]));
        EXPECT_EQ(words[i + 1], expected) << "character '" << text[i] << "'";
        ++charactersChecked;
      }
    }
  }
  // 94 characters on 47 keys, and the space bar counted twice.
  EXPECT_EQ(charactersChecked, 96);
}

// The record starts with unrelated values in its fields. AX and CX have to be replaced for every
// call, and the others have to reach the BIOS unchanged.
TEST(TypeKeystrokes, CallsStoreKeystrokeWithEachWordAndKeepsTheOtherFields) {
  StartMachineWithSlots(15);
  RegisterSet InRegs;
  InRegs.ax = 0x4F02;
  InRegs.bx = 0x0105;
  InRegs.dx = 0x0010;
  InRegs.bp = 0x1111;
  InRegs.si = 0x2222;
  InRegs.di = 0x4000;
  InRegs.es = 0x1000;
  RegisterSet OutRegs;
  ASSERT_TRUE(TypeKeystrokes(Text("Ab"), InRegs, OutRegs));

  const std::vector<pcsim::CallRecord>& calls = pcsim::CallLog();
  ASSERT_EQ(calls.size(), 3u);
  const uint16_t words[] = {0x1E41, 0x3062, 0x1C0D};
  for (std::size_t i = 0; i < calls.size(); ++i) {
    // INT 16h with AH = 05h is the BIOS call that stores the keystroke in CX in the keyboard
    // buffer.
    EXPECT_EQ(calls[i].vector, 0x16);
    EXPECT_EQ(calls[i].in.ax, 0x0500);
    EXPECT_EQ(calls[i].in.cx, words[i]);
    EXPECT_EQ(calls[i].in.bx, 0x0105);
    EXPECT_EQ(calls[i].in.dx, 0x0010);
    EXPECT_EQ(calls[i].in.bp, 0x1111);
    EXPECT_EQ(calls[i].in.si, 0x2222);
    EXPECT_EQ(calls[i].in.di, 0x4000);
    EXPECT_EQ(calls[i].in.es, 0x1000);
  }
  // The caller's record keeps the last request.
  EXPECT_EQ(InRegs.ax, 0x0500);
  EXPECT_EQ(InRegs.cx, 0x1C0D);
  EXPECT_EQ(InRegs.bx, 0x0105);
}

// This is the upper limit of a command that fits: 14 characters and Enter. One character more and
// Enter would be refused.
TEST(TypeKeystrokes, AFifteenKeystrokeCommandFillsTheStandardBufferExactly) {
  StartMachineWithSlots(15);
  EXPECT_TRUE(Type("SET MODE18=105"));
  EXPECT_EQ(pcsim::KeyboardBufferWords().size(), 15u);
}

struct RefusalCase {
  const char* name;
  int slots;
  std::string text;
  Words stored;
  // This is one more than the number of stored words. It shows that typing ended at the refusal,
  // which the buffer's contents alone could not, as a full buffer would refuse later keystrokes
  // too.
  std::size_t storeCalls;  // the refused one included, none after it
  friend void PrintTo(const RefusalCase& run, std::ostream* os) { *os << run.name; }
};

class RefusedKeystroke : public testing::TestWithParam<RefusalCase> {};

// Keystrokes stored before the refusal stay in the buffer; they are not taken back.
TEST_P(RefusedKeystroke, StopsTypingAndReportsIt) {
  const RefusalCase& run = GetParam();
  StartMachineWithSlots(run.slots);
  EXPECT_FALSE(Type(run.text));
  EXPECT_EQ(pcsim::KeyboardBufferWords(), run.stored);
  EXPECT_EQ(pcsim::CallLog().size(), run.storeCalls);
}

// With 3 slots, "abcd" stores three words, the fourth call is refused for 'd', and Enter is never
// tried. With 4 slots all the letters fit and the fifth call, for Enter, is refused. The
// fractional command has 16 characters, so its last digit is the one refused.
INSTANTIATE_TEST_SUITE_P(
    TypeKeystrokes, RefusedKeystroke,
    testing::Values(RefusalCase{"CharacterRefused", 3, "abcd", {0x1E61, 0x3062, 0x2E63}, 4},
                    RefusalCase{"EnterRefused", 4, "abcd", {0x1E61, 0x3062, 0x2E63, 0x2064}, 5},
                    RefusalCase{"EnterAloneRefused", 1, "a", {0x1E61}, 2},
                    RefusalCase{"FractionalModeCommand",
                                15,
                                "SET MODE13.5=102",
                                {0x1F53, 0x1245, 0x1454, 0x3920, 0x324D, 0x184F, 0x2044, 0x1245,
                                 0x0231, 0x0433, 0x342E, 0x0635, 0x0D3D, 0x0231, 0x0B30},
                                16}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

}  // namespace
