/*
 * Checks the binary image of a machine profile by writing profiles out and reading them back. Good
 * profiles must survive the round trip unchanged. Bad input is made in two ways: by cutting,
 * extending or overwriting the bytes of a good image, or by breaking a parsed profile before it is
 * written. ImageFaultOf turns the reader's exception into text, so the tests can check the wording
 * and, for damaged bytes, the position reported.
 */
#include "platform/host/profile/profile_image.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/host/profile/machine_profile.h"
#include "unit/host/profile_text.h"

namespace pcsim {
namespace {

// Every key a profile may give, each away from its default.
const char* const RichProfile = R"({
  "keyboard_slots": 7,
  "vbe": {"signature_hex": "56424532", "version_major": 3, "version_minor": 1,
          "capabilities": "0xA0B0C0D1", "total_memory_64k": 1234,
          "oem_software_major": 5, "oem_software_minor": 6,
          "oem_string": "Caf\u00e9", "oem_unterminated": true, "vendor_hex": "00ff41",
          "product": "P", "product_ptr": "C000:1234", "revision": "R",
          "mode_list": ["0x105", 257], "mode_list_unterminated": true,
          "placement": "buffer", "rom_address": "C800:0010",
          "mode_list_buffer_offset": 34, "controller_block_bytes": 512,
          "direct_colour_pixel": "raw", "text_mode_pixel": "A", "packed_pixel": "window",
          "planar_pixel": "none",
          "modes": {"0x105": {"x": 1024, "y": 768, "bpp": 8, "attributes": "0x9B"},
                    "0x101": {"raw_hex": "0b30557a9fc4e90e33587da2c7ec11365b80a5caef14395e83a8cdf2173c6186abd0f51a3f6489aed3f81d42678cb1d6fb20456a8fb4d9fe23486d92b7dc01264b7095badf04294e7398bde2072c51769bc0e50a2f54799ec3e80d32577ca1c6eb10355a7fa4c9ee13385d82a7ccf1163b6085aacff4193e6388add2f71c41668bb0d5fa1f44698eb3d8fd22476c91b6db00254a6f94b9de03284d7297bce1062b50759abfe4092e53789dc2e70c31567ba0c5ea0f34597ea3c8ed12375c81a6cbf0153a5f84a9cef3183d6287acd1f61b40658aafd4f91e43688db2d7fc21466b90b5daff24496e93b8dd02274c7196bbe0052a4f7499bee3082d52779cc1e6"}}},
  "video7": {"memory_config": "0x21", "current_mode": "0x66",
             "modes": {"0x66": {"x": 640, "y": 400}, "0x03": {"x": 80, "y": 25}}}})";

// Besides the full profile, these cover no sections at all, an explicit null, and each section
// present but empty.
const char* const ImageProfiles[] = {
    RichProfile, "{}", R"({"vbe": null})", R"({"vbe": {}})", R"({"video7": {}})",
};

std::string ImageFaultOf(const std::vector<uint8_t>& image) {
  try {
    // An empty vector may hand over a null pointer with size 0, so the reader has to check the
    // size before it touches a byte.
    ReadProfileImage(image.data(), image.size());
  } catch (const std::runtime_error& fault) {
    return fault.what();
  }
  // A fixed text that matches no expected fault, so an image wrongly accepted fails the
  // comparison.
  return "(no fault)";
}

TEST(ProfileImage, ReadsBackAsWritten) {
  for (const char* json : ImageProfiles) {
    SCOPED_TRACE(json);
    MachineProfile profile = ReadMachineProfile(json);
    std::vector<uint8_t> image = WriteProfileImage(profile);
    MachineProfile read = ReadProfileImage(image.data(), image.size());
    // The two profiles are compared through their text form. Writing the read profile again must
    // then give the same bytes, so the image does not depend on whether the profile came from JSON
    // or from an image.
    EXPECT_EQ(ProfileText(read), ProfileText(profile));
    EXPECT_EQ(WriteProfileImage(read), image);
  }
}

// Each cut copy is a block of its own, so a read past its end would be
// caught by the address sanitizer.
TEST(ProfileImage, ACutImageIsTruncatedWhereverItEnds) {
  std::vector<uint8_t> image = WriteProfileImage(ReadMachineProfile(RichProfile));
  // Runs over every proper prefix, from no bytes to all but the last.
  for (std::size_t size = 0; size < image.size(); ++size) {
    SCOPED_TRACE(size);
    std::vector<uint8_t> cut(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(size));
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The name of the part that was cut varies with the size and is left unchecked.
    EXPECT_EQ(
        ImageFaultOf(cut).rfind(
            "the image is truncated: it ends at byte " + std::to_string(size) + ", inside the ", 0),
        0u)
        << ImageFaultOf(cut);
  }
  EXPECT_EQ(ImageFaultOf({}), "the image is truncated: it ends at byte 0, inside the image's mark");
  // One byte too many must be refused as well, and the fault gives the index of that byte, which
  // is now the last.
  image.push_back(0);
  EXPECT_EQ(ImageFaultOf(image), "the image is malformed at byte " +
                                     std::to_string(image.size() - 1) +
                                     ": bytes are left over after the profile");
}

// Offsets in the image of {"vbe": {"modes": {...two modes...}}} (the
// layout in profile_image.h).
constexpr std::size_t SlotsAt = 5;
// The mark starts at byte 0, the format is byte 4 and the slots byte 5. A change of layout moves
// these offsets, and the byte numbers in the expected faults with them.
constexpr std::size_t VbeFlagAt = 6;
constexpr std::size_t PlacementAt = 21;
constexpr std::size_t FirstItemLengthAt = 29;

// The bytes replace those from the given position on and never lengthen the image, so they must
// fit inside it.
struct BadImage {
  const char* what;
  std::size_t at;
  std::vector<uint8_t> bytes;
  const char* fault;
};

TEST(ProfileImage, AMalformedImageIsRefused) {
  const std::vector<uint8_t> sound =
      WriteProfileImage(ReadMachineProfile(R"({"vbe": {"modes": {"0x100": {}, "0x101": {}}}})"));
  // Guards the fixed offsets and those counted back from the end: if the layout changes, the test
  // stops here instead of damaging the wrong fields.
  ASSERT_EQ(sound.size(), 589u);
  // The two modes come before the pixel write's three kinds and its text
  // flag, which end the VBE section, before the Video7 flag.
  const std::size_t firstModeAt = sound.size() - 5 - 2 * (2 + ModeInfoBlockSize);
  const std::size_t directColourPixelAt = sound.size() - 5;
  const std::size_t modeCountAt = firstModeAt - 4;
  // The huge length and count must end as truncation, not be taken at their word. In the order
  // cases the first mode becomes 102h or 101h while the second stays 101h. The fault therefore
  // names byte 326, where the order breaks, and not byte 68, where the image was changed.
  const BadImage cases[] = {
      {"mark",
       0,
       {'J'},
       "the image is malformed at byte 0: it does not begin with the mark of a "
       "profile image"},
      {"format", 4, {1}, "the image is malformed at byte 4: format 1, where this program reads 3"},
      {"slots",
       SlotsAt,
       {0},
       "the image is malformed at byte 5: keyboard_slots: 0 is out of range (1-255)"},
      {"flag",
       VbeFlagAt,
       {2},
       "the image is malformed at byte 6: the flag of the VBE section is "
       "neither 0 nor 1"},
      {"placement",
       PlacementAt,
       {2},
       "the image is malformed at byte 21: the flag of the placement is neither 0 nor 1"},
      {"item length",
       FirstItemLengthAt,
       {0xFF, 0xFF, 0xFF, 0xFF},
       "the image is truncated: it ends at byte 589, inside the VBE item"},
      {"mode count",
       modeCountAt,
       {0xFF, 0xFF, 0xFF, 0x7F},
       "the image is truncated: it ends at byte 589, inside the VBE modes"},
      {"mode order",
       firstModeAt,
       {0x02, 0x01},
       "the image is malformed at byte 326: the VBE modes are not in rising order"},
      {"mode twice",
       firstModeAt,
       {0x01, 0x01},
       "the image is malformed at byte 326: the VBE modes are not in rising order"},
      {"pixel kind",
       directColourPixelAt,
       {3},
       "the image is malformed at byte 584: the direct colour pixel is 3, above the last kind, 2"},
  };
  for (const BadImage& bad : cases) {
    SCOPED_TRACE(bad.what);
    // Each case starts from a fresh copy, so damage does not carry over to the next one.
    std::vector<uint8_t> image = sound;
    for (std::size_t i = 0; i < bad.bytes.size(); ++i) image[bad.at + i] = bad.bytes[i];
    EXPECT_EQ(ImageFaultOf(image), bad.fault);
  }
}

// Profiles that no profile file can give, written as they stand: the
// reader refuses what the machine could not run soundly, with the fault the
// profile reader gives a file that breaks the same rule.
TEST(ProfileImage, AProfileThatBreaksTheRulesIsRefused) {
  struct Case {
    const char* what;
    // Changes a profile that has already been read from JSON. The lambdas capture nothing, which
    // lets them convert to this plain function pointer.
    void (*Break)(MachineProfile&);
    const char* fault;
  };
  // The two offset cases sit at the edges of the range: 21h is 33, one below the lowest allowed,
  // and 511 is allowed itself but leaves one byte before 200h, where even an empty list needs two
  // for its end word.
  const Case cases[] = {
      {"controller block", [](MachineProfile& p) { p.vbe->controllerBlockBytes = 300; },
       "vbe.controller_block_bytes: 300 is neither 256 nor 512"},
      {"buffer room",
       [](MachineProfile& p) {
         p.vbe->placement = VbePlacement::Buffer;
         // The 300 bytes count as they stand, with no terminator added. Three empty texts of one
         // byte and an empty list of two bring the need to 305.
         p.vbe->items[0].bytes.assign(300, 'A');
       },
       "vbe: the texts and the mode list need 305 bytes, more than the 256 from offset 100h of "
       "the caller's buffer (placement \"buffer\")"},
      {"segment",
       [](MachineProfile& p) {
         // One byte more than the 65536 of a segment. The home at offset 0 leaves the whole
         // segment free, so only the length can be at fault.
         p.vbe->items[1].bytes.assign(0x10001, 'A');
         p.vbe->items[1].home = FarAddress{0xC000, 0};
       },
       "vbe.vendor: is longer than the 64 KB segment of its pointer"},
      {"list offset", [](MachineProfile& p) { p.vbe->modeListBufferOffset = 0x21; },
       "vbe.mode_list_buffer_offset: 33 is out of range (34-511)"},
      {"list room", [](MachineProfile& p) { p.vbe->modeListBufferOffset = 511; },
       "vbe.mode_list_buffer_offset: the mode list needs 2 bytes, more than the 1 from there to "
       "offset 200h of the caller's buffer"},
      {"list pointer",
       [](MachineProfile& p) {
         // 22h is a valid offset by itself, so the fault can come only from the pointer given
         // beside it.
         p.vbe->modeListBufferOffset = 0x22;
         p.vbe->items[4].home = FarAddress{0xC000, 0};
       },
       "vbe.mode_list_buffer_offset: give mode_list_buffer_offset or mode_list_ptr, not both"},
      {"video7 mode", [](MachineProfile& p) { p.video7->currentMode = 0x12; },
       "video7.current_mode: mode 12h is not a key of video7.modes"},
  };
  for (const Case& bad : cases) {
    SCOPED_TRACE(bad.what);
    // Both sections must be present, because the changes reach into vbe and video7 without a
    // check.
    MachineProfile profile = ReadMachineProfile(R"({"vbe": {}, "video7": {}})");
    bad.Break(profile);
    // The writer has to put out the broken profile without complaint, since the fault is expected
    // from the reader. ImageFaultOf does not cover an exception thrown while writing.
    std::string fault = ImageFaultOf(WriteProfileImage(profile));
    EXPECT_EQ(fault.rfind("the image is malformed at byte ", 0), 0u) << fault;
    // The rule's text must follow a colon and a space somewhere in the fault. The byte number
    // before it is not compared, so these cases do not depend on offsets.
    EXPECT_NE(fault.find(std::string(": ") + bad.fault), std::string::npos) << fault;
  }
}

}  // namespace
}  // namespace pcsim
