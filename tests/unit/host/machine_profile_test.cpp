/*
 * Checks how a machine profile, a JSON text, becomes a MachineProfile, and how a bad one is
 * refused with a single line that names the key at fault. The tests take three routes:
 * ReadMachineProfile for a text, LoadMachineProfile for a built-in name or a file path, and the
 * embedded images that WriteProfileImage makes. Most faults are compared as whole strings, so the
 * wording, the key path and the quoted value are all part of what is tested. Small builders make
 * the large, deeply nested and option ROM profiles that would be unreadable as literals.
 */
#include "platform/host/profile/machine_profile.h"

#include "common/option_rom.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "platform/host/profile/builtin_machines.h"
#include "platform/host/profile/machine_catalogue.h"
#include "platform/host/profile/profile_image.h"
#include "support/case_names.h"
#include "unit/host/profile_text.h"

namespace pcsim {
namespace {

// Turns the outcome into a text, so that accepted and refused profiles can stand in one table, an
// accepted one as "(no fault)". An exception that is not a std::runtime_error passes through and
// fails the test, which holds the reader to that one type.
std::string FaultOf(const std::string& json) {
  try {
    ReadMachineProfile(json);
  } catch (const std::runtime_error& fault) {
    return fault.what();
  }
  return "(no fault)";
}

TEST(BuiltinMachines, AllTwentyTwoLoad) {
  // The count is fixed here and the names are spelled out again in SourcesAreNamedInTheFault, so
  // adding or removing a machine means changing both.
  ASSERT_EQ(BuiltinMachineCount, 22u);
  for (std::size_t i = 0; i < BuiltinMachineCount; ++i) {
    SCOPED_TRACE(BuiltinMachines[i].name);
    EXPECT_NO_THROW(LoadBuiltinMachineProfile(BuiltinMachines[i].name));
  }
}

// Returns the JSON source of a built-in machine from the directory the build names. A file that
// cannot be opened gives an empty string, not an error, so a caller has to check for that.
std::string BuiltinFile(const char* name) {
  std::ifstream file(std::string(ZT_BUILTIN_MACHINES_DIR) + "/" + name + ".json");
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// The build embeds each profile as the image of its file read with every
// check; a start reads the image, which must read exactly as the file does.
TEST(BuiltinMachines, ReadAsTheirFilesDo) {
  for (std::size_t i = 0; i < BuiltinMachineCount; ++i) {
    SCOPED_TRACE(BuiltinMachines[i].name);
    std::string text = BuiltinFile(BuiltinMachines[i].name);
    // Stops at a missing or empty source file here, where the trace names the machine, before the
    // reader gets an empty text to parse.
    ASSERT_FALSE(text.empty());
    // Both profiles are turned into text before they are compared, so a difference shows up as
    // readable lines in the failure message.
    EXPECT_EQ(ProfileText(LoadBuiltinMachineProfile(BuiltinMachines[i].name)),
              ProfileText(ReadMachineProfile(text)));
  }
}

// Compares bytes where ReadAsTheirFilesDo compares meaning. It fails when an embedded image is
// stale against its JSON file, or when WriteProfileImage has changed its output since the image
// was made, even if both would still read as the same profile.
TEST(BuiltinMachines, AreTheImagesOfTheirFiles) {
  for (std::size_t i = 0; i < BuiltinMachineCount; ++i) {
    SCOPED_TRACE(BuiltinMachines[i].name);
    std::vector<uint8_t> image =
        WriteProfileImage(ReadMachineProfile(BuiltinFile(BuiltinMachines[i].name)));
    EXPECT_EQ(image, std::vector<uint8_t>(BuiltinMachines[i].image,
                                          BuiltinMachines[i].image + BuiltinMachines[i].size));
  }
}

TEST(BuiltinMachines, HoldWhatTheirDescriptionsSay) {
  MachineProfile standard = LoadMachineProfile("default");
  // The section is optional and is dereferenced below, so its absence has to end the test here.
  ASSERT_TRUE(standard.vbe);
  EXPECT_FALSE(standard.video7);
  EXPECT_EQ(standard.vbe->versionMajor, 2);
  // The total is counted in units of 64 KiB: 32 of them are 2 MiB.
  EXPECT_EQ(standard.vbe->totalMemory64k, 32);
  EXPECT_EQ(standard.vbe->modes.size(), 28u);
  EXPECT_EQ(LoadMachineProfile("univbe").vbe->placement, VbePlacement::Buffer);
  EXPECT_EQ(LoadMachineProfile("vbe12").vbe->versionMinor, 2);
  // A machine without VBE has no section at all, which differs from an empty section filled with
  // defaults.
  EXPECT_FALSE(LoadMachineProfile("vga").vbe);
  MachineProfile video7 = LoadMachineProfile("video7");
  ASSERT_TRUE(video7.video7);
  EXPECT_EQ(video7.video7->memoryConfig, 0x84);
  EXPECT_EQ(video7.video7->modes.at(0x66).width, 640);
}

TEST(MachineProfile, DefaultsOfAnEmptyVbeSection) {
  // The two empty objects matter: a section that is present but empty is filled with defaults,
  // while one left out stays unset, as the built-in "vga" shows for VBE.
  MachineProfile profile = ReadMachineProfile(R"({"vbe": {}, "video7": {}})");
  ASSERT_TRUE(profile.vbe);
  const VbeProfile& vbe = *profile.vbe;
  EXPECT_EQ(std::string(vbe.signature.begin(), vbe.signature.end()), "VESA");
  EXPECT_EQ(vbe.versionMajor, 2);
  EXPECT_EQ(vbe.versionMinor, 0);
  // 16 units of 64 KiB, so 1 MiB when the profile does not say.
  EXPECT_EQ(vbe.totalMemory64k, 16);
  EXPECT_EQ(vbe.placement, VbePlacement::Rom);
  EXPECT_EQ(vbe.romAddress.segment, 0xC000);
  EXPECT_EQ(vbe.romAddress.offset, 0x8000);
  EXPECT_FALSE(vbe.controllerBlockBytes);
  // Items not given: an empty text (its zero byte) and an empty list (FFFFh).
  EXPECT_FALSE(vbe.Item(VbeItem::Vendor).given);
  EXPECT_EQ(vbe.Item(VbeItem::Vendor).bytes, std::vector<uint8_t>{0});
  EXPECT_EQ(vbe.Item(VbeItem::ModeList).bytes, (std::vector<uint8_t>{0xFF, 0xFF}));
  ASSERT_TRUE(profile.video7);
  EXPECT_EQ(profile.video7->currentMode, 3);
  EXPECT_EQ(profile.video7->modes.at(3).width, 80);
  // This default applies to the whole profile and needs no section. The keyboard tests rely on the
  // same 15 when they start a machine from "{}".
  EXPECT_EQ(profile.keyboardSlots, 15);
}

TEST(MachineProfile, TextsAreLatin1BytesOrHex) {
  MachineProfile profile = ReadMachineProfile(
      R"({"vbe": {"oem_string": "Caf\u00e9", "vendor_hex": "00ff41", "oem_unterminated": true,
                  "mode_list": ["0x105", 257], "mode_list_unterminated": true}})");
  const VbeProfile& vbe = *profile.vbe;
  // The é is U+00E9 and becomes the single byte E9h, not its two UTF-8 bytes. No zero byte
  // follows, because oem_unterminated is set.
  EXPECT_EQ(vbe.Item(VbeItem::OemString).bytes, (std::vector<uint8_t>{'C', 'a', 'f', 0xE9}));
  // The hex form can carry a zero byte inside the text without ending it. The last 00h is the
  // terminator, added because nothing asked for this item to go without one.
  EXPECT_EQ(vbe.Item(VbeItem::Vendor).bytes, (std::vector<uint8_t>{0x00, 0xFF, 0x41, 0x00}));
  // Modes may be given as hex strings or plain integers, and each is stored low byte first: 0x105
  // as 05h 01h and 257, which is 101h, as 01h 01h. The closing FFFFh is left out on request.
  EXPECT_EQ(vbe.Item(VbeItem::ModeList).bytes, (std::vector<uint8_t>{0x05, 0x01, 0x01, 0x01}));
}

// A key that starts with an underscore is a comment, and its value may be of any type. The rule
// against repeated keys is lifted for it too: "_note" appears twice here, and the objects inside
// it repeat "a" and "b". The same repetition among ordinary keys is a fault, as the last rows of
// the Faults table show.
TEST(MachineProfile, CommentsAreIgnoredAtEveryLevel) {
  EXPECT_NO_THROW(ReadMachineProfile(
      R"({"_note": 1, "_note": {"a": [{"b": 1, "b": 2}], "a": 0}, "name": "x", "description": "y",
      "vbe": {"_observed": [1, 2], "modes": {"_c": null, "0x101": {"_why": {}, "x": 640}}},
      "video7": {"_v": true, "modes": {"_m": 0, "0x3": {"_q": "", "x": 80, "y": 25}}}})"));
}

TEST(MachineProfile, ModeInfoBlockDefaultsAndRawBytes) {
  // The raw mode is built from 510 zero digits and "7f", so 512 digits make exactly the 256 bytes
  // a block must have, and the last byte is recognisable.
  MachineProfile profile = ReadMachineProfile(
      R"({"vbe": {"modes": {"0x101": {"attributes": "0x9f", "x": 640, "y": 480},
                            "0x102": {"raw_hex": ")" +
      std::string(510, '0') + R"(7f"}}}})");
  const ModeInfoBlock& block = profile.vbe->modes.at(0x101);
  EXPECT_EQ(block[0x00], 0x9F);
  // Words are stored low byte first: 640 is 0280h, so 80h comes before 02h.
  EXPECT_EQ(block[0x12], 0x80);  // 640
  EXPECT_EQ(block[0x13], 0x02);
  EXPECT_EQ(block[0x16], 8);   // char_w
  EXPECT_EQ(block[0x17], 16);  // char_h
  EXPECT_EQ(block[0x18], 1);   // planes
  EXPECT_EQ(block[0x19], 8);   // bpp
  EXPECT_EQ(block[0x1A], 1);   // banks
  EXPECT_EQ(block[0x1E], 0);
  // Byte 255 proves that the raw text was taken to its very end.
  EXPECT_EQ(profile.vbe->modes.at(0x102)[255], 0x7F);
  // Raw bytes replace the whole block, so no default is laid over them: the byte that gets 8 in
  // mode 0x101 stays 0 here.
  EXPECT_EQ(profile.vbe->modes.at(0x102)[0x19], 0);
}

// One refused profile and the complete message it must give; a message that merely contains the
// expected text does not pass.
struct BadProfile {
  const char* json;
  const char* fault;
};

class BadProfiles : public ::testing::TestWithParam<BadProfile> {};

TEST_P(BadProfiles, NameTheFault) {
  EXPECT_EQ(FaultOf(GetParam().json), GetParam().fault);
}

// Each path in a message leads from the top key down to the one at fault. Several rows sit just
// past a limit: 256 for a byte, 0x100000000 for a dword. The mode list rows count two bytes a mode
// plus two for the end mark: [1, 2] needs 6, but from 0x1fb, which is 507, only 5 remain before
// 512. An empty list still needs 2, and from 0xff just 1 remains before 256. Modes are compared by
// number, so "0x105" and "0x0105" collide.
INSTANTIATE_TEST_SUITE_P(
    Faults, BadProfiles,
    ::testing::Values(
        BadProfile{R"({"vbe": {"modes": {"0x105": {"bpp": 300}}}})",
                   "vbe.modes.0x105.bpp: 300 is out of range (0-255)"},
        BadProfile{R"({"vbe": {"version_major": "0x100"}})",
                   "vbe.version_major: \"0x100\" is out of range (0-255)"},
        BadProfile{R"({"vbe": {"total_memory_64k": -1}})",
                   "vbe.total_memory_64k: -1 is out of range (0-65535)"},
        BadProfile{R"({"vbe": {"capabilities": "0x100000000"}})",
                   "vbe.capabilities: \"0x100000000\" is out of range (0-4294967295)"},
        BadProfile{R"({"vbe": {"version_minor": 2.5}})",
                   "vbe.version_minor: expected a number (an integer or a \"0x\" hex string), "
                   "found a number with a fraction or an exponent"},
        BadProfile{R"({"vbe": {"version_minor": "12"}})",
                   "vbe.version_minor: \"12\" is not a number (an integer or a \"0x\" hex string)"},
        BadProfile{R"({"vbe": {"oem_unterminated": 1}})",
                   "vbe.oem_unterminated: expected true or false, found a number"},
        BadProfile{R"({"vbe": {"vendor": 5}})", "vbe.vendor: expected a string, found a number"},
        BadProfile{R"({"keyboard_slots": 0})", "keyboard_slots: 0 is out of range (1-255)"},
        BadProfile{R"({"keyboard_slots": 256})", "keyboard_slots: 256 is out of range (1-255)"},
        BadProfile{R"({"vbe": {"colour": 1}})", "vbe.colour: unknown key"},
        BadProfile{R"({"video": null})", "video: unknown key"},
        BadProfile{R"({"vbe": {"modes": {"0x105": {"width": 1}}}})",
                   "vbe.modes.0x105.width: unknown key"},
        BadProfile{R"({"video7": {"modes": {"0x3": {"x": 80, "y": 25, "z": 0}}}})",
                   "video7.modes.0x3.z: unknown key"},
        BadProfile{R"({"vbe": {"oem_string": "A", "oem_string_hex": "41"}})",
                   "vbe.oem_string_hex: give oem_string or oem_string_hex, not both"},
        BadProfile{R"({"vbe": {"mode_list": [], "mode_list_hex": ""}})",
                   "vbe.mode_list_hex: give mode_list or mode_list_hex, not both"},
        BadProfile{R"({"vbe": {"product": "\u20ac"}})",
                   "vbe.product: character U+20AC is above 255 (a text is Latin-1 bytes; give raw "
                   "bytes as product_hex)"},
        BadProfile{R"({"vbe": {"revision_hex": "4"}})",
                   "vbe.revision_hex: expected bytes as pairs of hex digits (\"56455341\")"},
        BadProfile{R"({"vbe": {"signature": "VESA2"}})", "vbe.signature: gives 5 bytes; it has 4"},
        BadProfile{R"({"vbe": {"mode_list": "0x105"}})",
                   "vbe.mode_list: expected an array of mode numbers"},
        BadProfile{R"({"vbe": {"mode_list": ["0x105", "0x10000"]}})",
                   "vbe.mode_list[1]: \"0x10000\" is out of range (0-65535)"},
        BadProfile{R"({"vbe": {"placement": "disk"}})",
                   "vbe.placement: \"disk\" is neither \"rom\" nor \"buffer\""},
        BadProfile{R"({"vbe": {"direct_colour_pixel": "white"}})",
                   "vbe.direct_colour_pixel: \"white\" is not \"palette\", \"raw\" or \"none\""},
        BadProfile{R"({"vbe": {"packed_pixel": "bank"}})",
                   "vbe.packed_pixel: \"bank\" is not \"frame\", \"window\" or \"none\""},
        BadProfile{R"({"vbe": {"planar_pixel": 0}})",
                   "vbe.planar_pixel: expected a string, found a number"},
        BadProfile{R"({"vbe": {"text_mode_pixel": "AB"}})",
                   "vbe.text_mode_pixel: gives 2 bytes; it is one character"},
        BadProfile{R"({"vbe": {"rom_address": "C000-8000"}})",
                   "vbe.rom_address: \"C000-8000\" is not a far address (\"SSSS:OOOO\", four hex "
                   "digits each)"},
        BadProfile{R"({"vbe": {"vendor_ptr": "C00:08000"}})",
                   "vbe.vendor_ptr: \"C00:08000\" is not a far address (\"SSSS:OOOO\", four hex "
                   "digits each)"},
        BadProfile{R"({"vbe": {"mode_list_buffer_offset": "0x21"}})",
                   "vbe.mode_list_buffer_offset: \"0x21\" is out of range (34-511)"},
        BadProfile{R"({"vbe": {"mode_list_buffer_offset": 512}})",
                   "vbe.mode_list_buffer_offset: 512 is out of range (34-511)"},
        BadProfile{R"({"vbe": {"placement": "buffer", "mode_list_buffer_offset": 256}})",
                   "vbe.mode_list_buffer_offset: 256 is out of range (34-255)"},
        BadProfile{R"({"vbe": {"mode_list_buffer_offset": 34, "mode_list_ptr": "C000:0000"}})",
                   "vbe.mode_list_buffer_offset: give mode_list_buffer_offset or mode_list_ptr, "
                   "not both"},
        BadProfile{R"({"vbe": {"mode_list": [1, 2], "mode_list_buffer_offset": "0x1fb"}})",
                   "vbe.mode_list_buffer_offset: the mode list needs 6 bytes, more than the 5 "
                   "from there to offset 200h of the caller's buffer"},
        BadProfile{R"({"vbe": {"placement": "buffer", "mode_list_buffer_offset": "0xff"}})",
                   "vbe.mode_list_buffer_offset: the mode list needs 2 bytes, more than the 1 "
                   "from there to offset 100h (placement \"buffer\") of the caller's buffer"},
        BadProfile{R"({"vbe": {"controller_block_bytes": 300}})",
                   "vbe.controller_block_bytes: 300 is neither 256 nor 512"},
        BadProfile{R"({"vbe": {"modes": {"0x105": {"raw_hex": "00"}}}})",
                   "vbe.modes.0x105.raw_hex: gives 1 bytes; a ModeInfoBlock has 256"},
        BadProfile{R"({"vbe": {"modes": {"0x105": {"raw_hex": "00", "x": 1}}}})",
                   "vbe.modes.0x105.x: no other key is allowed beside raw_hex"},
        BadProfile{R"({"vbe": {"modes": {"105": {}}}})",
                   "vbe.modes.105: a mode number is a hex string such as \"0x105\""},
        BadProfile{R"({"vbe": {"modes": {"0x105": {}, "0x0105": {}}}})",
                   "vbe.modes.0x105: the mode is given twice"},
        BadProfile{R"({"vbe": {"modes": {"0x105": 5}}})",
                   "vbe.modes.0x105: expected an object, found a number"},
        BadProfile{R"({"vbe": "yes"})", "vbe: expected an object or null, found a string"},
        BadProfile{R"({"video7": {"current_mode": 5}})",
                   "video7.current_mode: mode 05h is not a key of video7.modes"},
        BadProfile{R"({"video7": {"modes": {"0x100": {"x": 1, "y": 1}}}})",
                   "video7.modes.0x100: \"0x100\" is out of range (0-255)"},
        BadProfile{R"({"video7": {"modes": {"0x3": {"x": 80}}}})",
                   "video7.modes.0x3.y: is missing"},
        BadProfile{R"({"name": 7})", "name: expected a string, found a number"},
        BadProfile{R"([1, 2])", "the profile is not a JSON object"},
        BadProfile{R"({"keyboard_slots": 15, "keyboard_slots": 3})",
                   "keyboard_slots: the key is given twice"},
        BadProfile{R"({"vbe": {"modes": {"0x105": {"x": 1, "y": 2, "x": 3}}}})",
                   "vbe.modes.0x105.x: the key is given twice"},
        BadProfile{R"({"_c": [{"a": 1, "a": 2}], "video7": {"modes": {"0x3": {}, "0x3": {}}}})",
                   "video7.modes.0x3: the key is given twice"}),
    [](const ::testing::TestParamInfo<BadProfile>& info) {
      // The test name is made from the message. GoogleTest wants names that are unique within the
      // suite and hold no punctuation, so two rows must not yield the same words.
      return case_names::Words(info.param.fault);
    });

// Hostile profiles: each is refused with one short line, profile texts
// escaped, in time and memory linear in its size.
struct HostileProfile {
  // Names the case in a failure message, since the profile itself can be hundreds of thousands of
  // characters long.
  const char* what;
  // A std::string and not a C string, because some cases are built at run time and one holds a
  // zero byte in its middle.
  std::string json;
  std::string fault;
};

// Builds a comment value that nests to exactly the given depth. The outer object counts as one
// level, so Nested(64) is that object and 63 arrays, the deepest that is accepted. The depth must
// be at least 1, as 0 would wrap around in the subtraction.
std::string Nested(std::size_t depth) {
  return R"({"_c": )" + std::string(depth - 1, '[') + std::string(depth - 1, ']') + "}";
}

// Joins count values with commas, each printed from its index. A format without a conversion, such
// as "{}", ignores the index; the one for modes gives distinct keys, up to "0x9c3f" for 39999, so
// the duplicate check is not what such a profile meets. One printed value must fit in 31
// characters.
std::string ManyValues(std::size_t count, const char* format) {
  std::string values;
  for (std::size_t i = 0; i < count; ++i) {
    char value[32];
    std::snprintf(value, sizeof value, format, static_cast<unsigned>(i));
    values += (i == 0 ? "" : ",");
    values += value;
  }
  return values;
}

TEST(MachineProfile, HostileProfilesAreRefusedInOneLine) {
  // Long profile text is cut to 60 characters and "..." in a message, and these are the expected
  // 60. In the syntax fault the opening quote counts as one of them, which is why 59 letters
  // follow it there.
  const std::string sixtyOnes(60, '1');
  const std::string sixtyAs(60, 'A');
  // Columns count from 1: in {"_note": 1e400} the number begins at column 11. The zero byte case
  // passes its length explicitly, as a string built from the bare literal would end at that byte
  // and look valid. Integers past 64 bits must be refused with all their digits:
  // 18446744073709551616 is 2 to the 64th and would wrap to 0 if it were forced into 64 bits.
  // Accepted rows mark the near side of a limit or a size that must still be handled.
  const HostileProfile cases[] = {
      {"a real beyond double range", R"({"_note": 1e400})",
       "invalid JSON: the number 1e400 at line 1, column 11 is out of range"},
      {"a negative one", R"({"keyboard_slots": -1e400})",
       "invalid JSON: the number -1e400 at line 1, column 20 is out of range"},
      {"an integer of 500,000 digits", R"({"_n": )" + std::string(500000, '1') + "}",
       "invalid JSON: the number " + sixtyOnes + "... at line 1, column 8 is out of range"},
      {"nesting 50,000 deep inside a comment", Nested(50000),
       "the profile nests arrays and objects more than 64 deep"},
      {"nesting 65 deep", Nested(65), "the profile nests arrays and objects more than 64 deep"},
      {"nesting 64 deep is allowed", Nested(64), "(no fault)"},
      {"350,000 empty objects", R"({"_c": [)" + ManyValues(350000, "{}") + "]}", "(no fault)"},
      {"40,000 modes", R"({"vbe": {"modes": {)" + ManyValues(40000, R"("0x%x": {})") + "}}}",
       "(no fault)"},
      {"escape sequences in a key", R"({"\u001b[2J\u001b]0;x\u0007": 1})",
       R"(\u001b[2J\u001b]0;x\u0007: unknown key)"},
      {"an escape sequence in a value", R"({"vbe": {"placement": "\u001b[2J"}})",
       R"(vbe.placement: "\u001b[2J" is neither "rom" nor "buffer")"},
      {"a C1 control", R"({"\u009b2J": 1})", R"(\u009b2J: unknown key)"},
      {"a zero character in a key", R"({"vbe": {"ab\u0000cd": 1}})",
       R"(vbe.ab\u0000cd: unknown key)"},
      {"a zero byte in the file", std::string("{\"vbe\": null}\0{\"vbe\": {\"bogus\": 1}}", 36),
       "invalid JSON: a zero byte at line 1, column 14"},
      {"an integer beyond 64 bits", R"({"keyboard_slots": 18446744073709551616})",
       "keyboard_slots: 18446744073709551616 is out of range (1-255)"},
      {"one of 30 digits as a value",
       R"({"vbe": {"version_major": -123456789012345678901234567890}})",
       "vbe.version_major: -123456789012345678901234567890 is out of range (0-255)"},
      {"one where a text belongs", R"({"vbe": {"vendor": 99999999999999999999}})",
       "vbe.vendor: expected a string, found a number"},
      {"one in a comment", R"({"_n": 99999999999999999999})", "(no fault)"},
      {"minus zero is zero", R"({"vbe": {"version_major": -0}})", "(no fault)"},
      {"minus zero out of range as zero is", R"({"keyboard_slots": -0})",
       "keyboard_slots: 0 is out of range (1-255)"},
      {"an unknown key of 900,000 characters", "{\"" + std::string(900000, 'A') + "\": 1}",
       sixtyAs + "...: unknown key"},
      {"a long text before a syntax fault", "{\"_c\": \"" + std::string(100000, 'A') + "\x01\"}",
       "invalid JSON: parse error at line 1, column 100009: syntax error while parsing value - "
       "invalid string: control character U+0001 (SOH) must be escaped to \\u0001; last read: "
       "'\"" +
           std::string(59, 'A') + "...'"},
  };
  for (const HostileProfile& c : cases) {
    EXPECT_EQ(FaultOf(c.json), c.fault) << c.what;
  }
}

// A 512-byte option ROM as VIDCAP writes one, its bytes in lines of 32.
std::vector<uint8_t> SmallRom() {
  std::vector<uint8_t> image(512);
  // The filler makes neighbouring bytes differ, so lost or swapped digits change the image; byte
  // 3, for example, is 15h.
  for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<uint8_t>(i * 7);
  // The first three bytes are overwritten after the fill: the option ROM signature 55h AAh, then
  // the length in 512-byte blocks, here 1.
  image[0] = 0x55;
  image[1] = 0xAA;
  image[2] = 1;
  return image;
}

// Runs the shared option_rom steps in their order, CrcStart, AddToCrc for each byte, then CrcEnd
// once. The result has a fixed eight lower-case digits, because the tests also expect this very
// text inside a fault message.
std::string CrcOf(const std::vector<uint8_t>& image) {
  uint32_t crc = option_rom::CrcStart;
  for (uint8_t byte : image) crc = option_rom::AddToCrc(crc, byte);
  char text[16];
  std::snprintf(text, sizeof text, "0x%08x", option_rom::CrcEnd(crc));
  return text;
}

// Writes a profile with a video ROM. The length and the CRC are passed as texts apart from the
// image, so that a test can make them contradict it. The length goes in unquoted, as a JSON
// number, and the CRC as a string. An empty image gives an empty "hex" array.
std::string RomProfile(const std::vector<uint8_t>& image, const std::string& bytes,
                       const std::string& crc) {
  std::string lines;
  for (std::size_t i = 0; i < image.size(); ++i) {
    // Byte 0 opens the first string; every later multiple of 32 closes one string and opens the
    // next. 512 bytes become 16 strings of 64 digits.
    if (i % 32 == 0) lines += i == 0 ? "\"" : "\", \"";
    char pair[3];
    std::snprintf(pair, sizeof pair, "%02x", image[i]);
    lines += pair;
  }
  // Closes the last string, which exists only if the loop opened one.
  if (!image.empty()) lines += "\"";
  return R"({"video_rom": {"bytes": )" + bytes + R"(, "crc32": ")" + crc + R"(", "hex": [)" +
         lines + "]}}";
}

TEST(MachineProfile, VideoRomIsReadWithItsLengthAndCrc) {
  std::vector<uint8_t> image = SmallRom();
  MachineProfile profile = ReadMachineProfile(RomProfile(image, "512", CrcOf(image)));
  ASSERT_TRUE(profile.videoRom);
  EXPECT_EQ(profile.videoRom->image, image);
  // The vectors are optional, and a profile that leaves them out must read as having none rather
  // than as 0000:0000.
  EXPECT_FALSE(profile.videoRom->int10Vector);
  std::string withVectors = RomProfile(image, "512", CrcOf(image));
  // The new keys are put in just before "hex", which keeps the commas right without building the
  // profile a second time.
  withVectors.insert(withVectors.find("\"hex\""),
                     R"("int10_vector": "C000:0123", "int6d_vector": "F000:FF53", )");
  MachineProfile vectors = ReadMachineProfile(withVectors);
  ASSERT_TRUE(vectors.videoRom->int10Vector && vectors.videoRom->int6dVector);
  EXPECT_EQ(vectors.videoRom->int10Vector->offset, 0x0123);
  EXPECT_EQ(vectors.videoRom->int6dVector->segment, 0xF000);
  EXPECT_FALSE(ReadMachineProfile("{}").videoRom);
  // No image of a built-in machine holds one.
  EXPECT_THROW(WriteProfileImage(profile), std::runtime_error);
}

TEST(MachineProfile, VideoRomFaultsNameTheKey) {
  std::vector<uint8_t> image = SmallRom();
  std::string crc = CrcOf(image);
  // This image lacks the signature. Its case below uses a CRC computed from the altered bytes, so
  // the CRC matches and the signature is the one thing wrong.
  std::vector<uint8_t> unsigned_ = image;
  unsigned_[1] = 0xAB;
  std::vector<uint8_t> twoBlocks = image;
  // The header now claims 1024 bytes for an image of 512. As above, the case recomputes the CRC so
  // that this claim is what gets reported.
  twoBlocks[2] = 2;
  std::string good = RomProfile(image, "512", crc);
  // Changes the first match in a copy of the good profile. The text must occur in it: a failed
  // find gives npos, and replace then throws std::out_of_range.
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string json = good;
    return json.replace(json.find(from), from.size(), to);
  };
  struct Case {
    std::string json;
    std::string fault;
  };
  // The allowed length ends at 130560 because the ROM's size byte counts 512-byte blocks and holds
  // at most 255: 255 times 512. 131072 would need 256 blocks. 700 lies within the range but is one
  // block and 188 bytes. Of the two edits to the digits, "5aa leaves an odd number in the first
  // string and "55ax puts in a character that is no hex digit; both name the array element,
  // hex[0].
  const Case cases[] = {
      {RomProfile(image, "512", "0x12345678"),
       "video_rom.hex: the bytes' CRC-32 is " + crc + ", not the 0x12345678 of video_rom.crc32"},
      {RomProfile(image, "1024", crc),
       "video_rom.hex: gives 512 bytes, not the 1024 of "
       "video_rom.bytes"},
      {RomProfile(image, "700", crc),
       "video_rom.bytes: 700 is not a whole number of 512-byte blocks"},
      {RomProfile(image, "0", crc), "video_rom.bytes: 0 is out of range (512-130560)"},
      {RomProfile(image, "131072", crc), "video_rom.bytes: 131072 is out of range (512-130560)"},
      {RomProfile(unsigned_, "512", CrcOf(unsigned_)),
       "video_rom.hex: not an option ROM (no 55AAh signature at its start)"},
      {RomProfile(twoBlocks, "512", CrcOf(twoBlocks)),
       "video_rom.hex: its size byte declares 1024 bytes, not the 512 of video_rom.bytes"},
      {replaced("\"55aa", "\"5aa"),
       "video_rom.hex[0]: expected bytes as pairs of hex digits (\"56455341\")"},
      {replaced("\"55aa", "\"55ax"),
       "video_rom.hex[0]: expected bytes as pairs of hex digits (\"56455341\")"},
      {R"({"video_rom": {"bytes": 512, "crc32": 0, "hex": "55aa01"}})",
       "video_rom.hex: expected an array of hex strings, found a string"},
      {R"({"video_rom": {"bytes": 512, "hex": []}})", "video_rom.crc32: is missing"},
      {R"({"video_rom": {"bytes": 512, "crc32": 0, "hex": [], "sha256": ""}})",
       "video_rom.sha256: unknown key"},
      {R"({"video_rom": "55aa01"})", "video_rom: expected an object, found a string"},
      {replaced("\"hex\"", "\"int10_vector\": \"C000\", \"hex\""),
       "video_rom.int10_vector: \"C000\" is not a far address (\"SSSS:OOOO\", four hex digits "
       "each)"},
  };
  // The first 90 characters are enough to tell the cases apart; a whole image would bury the
  // message under more than a thousand digits.
  for (const Case& c : cases) EXPECT_EQ(FaultOf(c.json), c.fault) << c.json.substr(0, 90);
}

TEST(MachineProfile, InvalidJsonIsNamedWithItsPlace) {
  std::string fault = FaultOf("{\"vbe\": {}\n");
  // rfind with position 0 tests for a prefix. The rest of the message is left open.
  EXPECT_EQ(fault.rfind("invalid JSON: parse error at line 2", 0), 0u) << fault;
}

// The buffer-placement limit counts each item with its terminator: the OEM
// string and its zero byte, three empty texts (3), one mode and FFFFh (4).
TEST(MachineProfile, BufferPlacementFitsExactly256Bytes) {
  // The sum in the comment beside this is for an empty mode list, which is FFFFh alone. The one
  // mode in the profile adds two bytes and brings it to 256.
  std::string text(248, 'A');  // 248 + 1 + 3 + 2 = 254
  std::string json =
      R"({"vbe": {"placement": "buffer", "mode_list": [1], "oem_string": ")" + text + R"("}})";
  EXPECT_EQ(FaultOf(json), "(no fault)");  // 256 bytes exactly
  // One more letter in the OEM string makes 249 + 1 + 3 + 4 = 257, the smallest size that no
  // longer fits.
  json = R"({"vbe": {"placement": "buffer", "mode_list": [1], "oem_string": "A)" + text + R"("}})";
  EXPECT_NE(FaultOf(json).find("need 257 bytes"), std::string::npos);
  // An item with a home of its own is not in the buffer.
  json = R"({"vbe": {"placement": "buffer", "oem_string_ptr": "C000:0000", "oem_string": "A)" +
         text + text + R"("}})";
  // The string is 497 letters here, far too long for the buffer, yet its own far address takes it
  // out of the count.
  EXPECT_EQ(FaultOf(json), "(no fault)");
}

TEST(MachineProfile, SourcesAreNamedInTheFault) {
  // Like FaultOf, but through LoadMachineProfile, which takes a name or a path and puts "machine
  // profile", the source and a colon before the fault.
  auto faultOf = [](const std::string& source) -> std::string {
    try {
      LoadMachineProfile(source);
    } catch (const std::runtime_error& fault) {
      return fault.what();
    }
    return "(no fault)";
  };
  // A source without a slash that does not end in ".json" is looked up as a built-in name. The
  // message lists the names in a fixed order, and the test pins that order as well.
  EXPECT_EQ(
      faultOf("nosuch"),
      "machine profile nosuch: there is no built-in machine of that name (default, "
      "dosbox-nolfb, dosbox-s3, dosbox-vbe12, dosbox-vga, qemu-ati, qemu-bochs-display, "
      "qemu-cirrus-lgpl, qemu-cirrus, qemu-isa, qemu-none, qemu-q35, qemu-qxl, qemu-ramfb, "
      "qemu-std-lgpl, qemu-std, qemu-virtio, qemu-vmware, univbe, vbe12, vga, video7); a file "
      "path has a \"/\" or ends in \".json\"");
  EXPECT_EQ(faultOf("/nonexistent/x.json"),
            "machine profile /nonexistent/x.json: cannot be read (No such file or directory)");
  // The ending alone makes this a path, although it has no slash.
  EXPECT_EQ(faultOf("missing.json"),
            "machine profile missing.json: cannot be read (No such file or directory)");

  // A directory opens, but cannot be read as a file.
  // Names of this process alone: other builds may run the same test at once.
  std::string own = std::to_string(getpid());
  // The name ends in ".json" like a profile's, so nothing but the read itself can reveal that it
  // is a directory.
  std::string directory = ::testing::TempDir() + "pcsim_profile_directory_" + own + ".json";
  mkdir(directory.c_str(), 0700);
  EXPECT_EQ(faultOf(directory),
            "machine profile " + directory + ": cannot be read (Is a directory)");
  rmdir(directory.c_str());

  std::string path = ::testing::TempDir() + "pcsim_profile_test_" + own + ".json";
  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file before it is loaded. Opening it again below truncates it, so one path serves all three
  // contents.
  std::ofstream(path) << R"({"vbe": {"modes": {"0x105": {"bpp": 300}}}})";
  EXPECT_EQ(faultOf(path),
            "machine profile " + path + ": vbe.modes.0x105.bpp: 300 is out of range (0-255)");
  std::ofstream(path) << R"({"keyboard_slots": 3})";
  EXPECT_EQ(LoadMachineProfile(path).keyboardSlots, 3);
  {
    // The inner block closes the stream before the load. The padding alone is 1 MiB and the JSON
    // around it adds 12 bytes, so the file is just over the limit. It is otherwise a valid profile
    // with one comment key, which leaves its size as the sole reason to refuse it.
    std::ofstream big(path);
    big << R"({"_pad": ")" << std::string(1 << 20, ' ') << R"("})";
  }
  EXPECT_EQ(faultOf(path), "machine profile " + path +
                               ": the file is larger than 1 MiB, the most a profile may have");
  // The checks above do not stop the test when they fail, so a mismatch still gets here and the
  // file is removed.
  std::remove(path.c_str());
}

}  // namespace
}  // namespace pcsim
