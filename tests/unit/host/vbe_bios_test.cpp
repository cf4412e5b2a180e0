/*
 * Raises int 10h functions 4F00h and 4F01h against machines built from small JSON profiles and
 * compares the returned registers and the guest's memory with bytes worked out by hand. Each test
 * first starts its machine, then prepares the caller's buffer, then makes the call, because the
 * simulated memory is shared state and the call both reads the buffer and overwrites it. Texts and
 * mode lists placed in the ROM are checked before any call, the caller's block after it. Pointers
 * in the block are turned into linear addresses, so they can be compared directly with where the
 * items lie.
 */
#include <gtest/gtest.h>

#include "host_test_support.h"
#include "support/case_names.h"

namespace pcsim {
namespace {

// The caller's buffer: 2000:0010, filled with AAh so untouched bytes show.
constexpr uint16_t BufferSegment = 0x2000;
constexpr uint16_t BufferOffset = 0x0010;
const uint32_t Buffer = Linear(BufferSegment, BufferOffset);

// The signature goes in after the fill, which would otherwise erase it. With vbe2 false the first
// four bytes stay AAh, so the BIOS sees a caller that has not asked for the VBE 2 block.
void PrepareBuffer(bool vbe2) {
  Fill(Buffer, 512, 0xAA);
  if (vbe2) SetBytes(Buffer, TextBytes("VBE2"));
}

RegisterSet ControllerInformation() {
  RegisterSet in;
  in.ax = 0x4F00;
  in.es = BufferSegment;
  in.di = BufferOffset;
  return Raise(0x10, in);
}

RegisterSet ModeInformation(uint16_t mode) {
  RegisterSet in;
  in.ax = 0x4F01;
  in.cx = mode;
  in.es = BufferSegment;
  in.di = BufferOffset;
  return Raise(0x10, in);
}

// A far pointer is stored offset first, then segment: bytes 00 80 00 C0 are C000:8000, linear
// C8000h. Different segment and offset pairs can give the same linear address, so a test that
// cares about the segment has to read the word at +2 itself.
uint32_t PointerAt(std::size_t at) {
  return Linear(WordAt(Buffer + at + 2), WordAt(Buffer + at));
}

// Every text is present and has its own length, so the offsets follow by adding up: OEM takes 4
// bytes from 8000h, then vendor at 8004h, product at 8006h, revision at 8008h and the mode list at
// 800Ah.
const char* const FullRomProfile = R"({"vbe": {
    "version_major": 2, "version_minor": 1, "oem_string": "OEM", "capabilities": "0x12345678",
    "total_memory_64k": 32, "oem_software_major": 1, "oem_software_minor": 2,
    "vendor": "V", "product": "P", "revision": "R", "mode_list": ["0x101", "0x105"]}})";

TEST(VbeControllerInformation, RomPlacementWritesTheBlockAndPointsIntoTheRom) {
  StartMachine(FullRomProfile);
  // The layout lies at C000:8000 from the start.
  EXPECT_EQ(Bytes(0xC8000, 16), (std::vector<uint8_t>{'O', 'E', 'M', 0, 'V', 0, 'P', 0, 'R', 0,
                                                      0x01, 0x01, 0x05, 0x01, 0xFF, 0xFF}));
  PrepareBuffer(true);
  RegisterSet out = ControllerInformation();
  EXPECT_EQ(out.ax, 0x004F);
  // The request's VBE2 signature has been replaced by VESA. The version is a little-endian word,
  // so minor 1 comes before major 2; the OEM software version at 14h is stored the same way.
  EXPECT_EQ(Bytes(Buffer, 6), (std::vector<uint8_t>{'V', 'E', 'S', 'A', 1, 2}));
  EXPECT_EQ(PointerAt(0x06), 0xC8000u);
  EXPECT_EQ(Bytes(Buffer + 0x0A, 4), (std::vector<uint8_t>{0x78, 0x56, 0x34, 0x12}));
  EXPECT_EQ(PointerAt(0x0E), 0xC800Au);
  EXPECT_EQ(WordAt(Buffer + 0x12), 32);
  EXPECT_EQ(MemoryByte(Buffer + 0x14), 2);
  EXPECT_EQ(MemoryByte(Buffer + 0x15), 1);
  EXPECT_EQ(PointerAt(0x16), 0xC8004u);
  EXPECT_EQ(PointerAt(0x1A), 0xC8006u);
  EXPECT_EQ(PointerAt(0x1E), 0xC8008u);
  // The rest of the 512-byte block is zero; the ROM texts stay in the ROM.
  EXPECT_EQ(Bytes(Buffer + 0x22, 512 - 0x22), std::vector<uint8_t>(512 - 0x22, 0));
}

// The vbe text is the JSON value of the profile's "vbe" key, vbe2 says whether the caller asks
// with the signature, and written is how many bytes of the buffer the call must overwrite.
struct BlockSizeCase {
  const char* vbe;
  bool vbe2;
  std::size_t written;
};

class ControllerBlockSize : public ::testing::TestWithParam<BlockSizeCase> {};

TEST_P(ControllerBlockSize, FollowsTheRequestAndTheVersion) {
  StartMachine(std::string(R"({"vbe": )") + GetParam().vbe + "}");
  PrepareBuffer(GetParam().vbe2);
  ControllerInformation();
  std::size_t written = GetParam().written;
  // The last byte was AAh before the call, so a zero here shows that clearing reached the end of
  // the expected size. For 256 the following half must also be untouched; for 512 the buffer ends
  // there.
  EXPECT_EQ(MemoryByte(Buffer + written - 1), 0x00);
  if (written == 256) {
    EXPECT_EQ(Bytes(Buffer + 256, 256), std::vector<uint8_t>(256, 0xAA));
  }
}

// Without a setting, 512 bytes need both the VBE2 request and a major version of at least 2. An
// explicit controller_block_bytes overrides both conditions, in either direction.
INSTANTIATE_TEST_SUITE_P(
    Cases, ControllerBlockSize,
    ::testing::Values(BlockSizeCase{R"({})", true, 512}, BlockSizeCase{R"({})", false, 256},
                      BlockSizeCase{R"({"version_major": 1})", true, 256},
                      BlockSizeCase{R"({"version_major": 3})", true, 512},
                      BlockSizeCase{R"({"controller_block_bytes": 512})", false, 512},
                      BlockSizeCase{R"({"controller_block_bytes": 256})", true, 256},
                      BlockSizeCase{R"({"controller_block_bytes": 512, "version_major": 1})", false,
                                    512}),
    [](const ::testing::TestParamInfo<BlockSizeCase>& info) {
      // Test names must be unique within a suite. The suffix separates cases that share the same
      // JSON, such as the two with an empty object.
      std::string profile = case_names::Words(info.param.vbe);
      return (profile.empty() ? std::string("Defaults") : profile) +
             (info.param.vbe2 ? "AskedWithVbe2" : "AskedWithoutVbe2");
    });

TEST(VbeControllerInformation, BufferPlacementWritesTheItemsFromOffset100h) {
  StartMachine(R"({"vbe": {"placement": "buffer", "oem_string": "AB", "vendor": "V",
                           "mode_list": [258]}})");
  EXPECT_EQ(Bytes(0xC8000, 4), std::vector<uint8_t>(4, 0));  // nothing in the ROM
  for (bool vbe2 : {true, false}) {
    PrepareBuffer(vbe2);
    ControllerInformation();
    EXPECT_EQ(Bytes(Buffer + 0x100, 11),
              (std::vector<uint8_t>{'A', 'B', 0, 'V', 0, 0, 0, 0x02, 0x01, 0xFF, 0xFF}));
    // The items end at 10Ah. Byte 10Bh is zero only if the 512-byte block was cleared; after a
    // 256-byte request the items are still written beyond the block, but nothing else there
    // changes.
    EXPECT_EQ(MemoryByte(Buffer + 0x100 + 11), vbe2 ? 0x00 : 0xAA);
    EXPECT_EQ(PointerAt(0x06), Buffer + 0x100);
    EXPECT_EQ(PointerAt(0x16), Buffer + 0x103);
    EXPECT_EQ(PointerAt(0x1A), Buffer + 0x105);
    EXPECT_EQ(PointerAt(0x1E), Buffer + 0x106);
    EXPECT_EQ(PointerAt(0x0E), Buffer + 0x107);
    // The linear comparison above would accept any segment that reaches the same byte; this one
    // requires the caller's own.
    EXPECT_EQ(WordAt(Buffer + 0x0E + 2), BufferSegment);
  }
}

TEST(VbeControllerInformation, PointerOverridesGiveItemsHomesOfTheirOwn) {
  StartMachine(R"({"vbe": {"oem_string": "OEM", "vendor": "VEN", "vendor_ptr": "C100:0010",
                           "product_ptr": "0000:0000", "mode_list": [1],
                           "mode_list_ptr": "D000:0000"}})");
  // Given items are written at their homes at the start; the rest move up.
  EXPECT_EQ(Bytes(0xC1010, 4), (std::vector<uint8_t>{'V', 'E', 'N', 0}));
  EXPECT_EQ(Bytes(0xD0000, 4), (std::vector<uint8_t>{0x01, 0x00, 0xFF, 0xFF}));
  EXPECT_EQ(Bytes(0xC8000, 6), (std::vector<uint8_t>{'O', 'E', 'M', 0, 0, 0}));
  EXPECT_EQ(MemoryByte(0), 0);  // a product pointer without a product writes nothing
  PrepareBuffer(true);
  ControllerInformation();
  EXPECT_EQ(PointerAt(0x06), 0xC8000u);
  EXPECT_EQ(PointerAt(0x16), 0xC1010u);
  EXPECT_EQ(Bytes(Buffer + 0x1A, 4), std::vector<uint8_t>(4, 0));  // a plain null pointer
  EXPECT_EQ(PointerAt(0x1E), 0xC8004u);                            // revision after OEM
  EXPECT_EQ(PointerAt(0x0E), 0xD0000u);
}

TEST(VbeControllerInformation, UnterminatedItemsRunOn) {
  StartMachine(R"({"vbe": {"oem_string": "OEM", "oem_unterminated": true, "vendor": "V",
                           "mode_list": [1], "mode_list_unterminated": true}})");
  // With no terminator after OEM the vendor starts at 8003h. The empty product and revision still
  // take a zero byte each, at 8005h and 8006h, so the list is at 8007h, and its single mode is
  // followed by zeros instead of FFFFh.
  EXPECT_EQ(Bytes(0xC8000, 10),
            (std::vector<uint8_t>{'O', 'E', 'M', 'V', 0, 0, 0, 0x01, 0x00, 0x00}));
  PrepareBuffer(true);
  ControllerInformation();
  EXPECT_EQ(PointerAt(0x16), 0xC8003u);
  EXPECT_EQ(PointerAt(0x0E), 0xC8007u);
}

TEST(VbeControllerInformation, ItemsWrapWithinTheirSegment) {
  // Offsets are 16 bits wide: A and B fill FFFEh and FFFFh, and C continues at C000:0000, not at
  // linear D0000h. The terminator is at offset 2, which puts the empty vendor at 3.
  StartMachine(R"({"vbe": {"rom_address": "C000:FFFE", "oem_string": "ABCD"}})");
  EXPECT_EQ(Bytes(0xCFFFE, 2), TextBytes("AB"));
  EXPECT_EQ(Bytes(0xC0000, 3), (std::vector<uint8_t>{'C', 'D', 0}));
  PrepareBuffer(true);
  ControllerInformation();
  EXPECT_EQ(PointerAt(0x16), 0xC0003u);
}

// The list built in the block's reserved area: written after the block is
// cleared, on every call, and no part of the placement's layout.
TEST(VbeControllerInformation, ModeListInsideTheCallersBlock) {
  StartMachine(R"({"vbe": {"oem_string": "OEM", "revision": "R", "mode_list": ["0x101", 258],
                           "mode_list_buffer_offset": "0x22"}})");
  EXPECT_EQ(Bytes(0xC8000, 8), (std::vector<uint8_t>{'O', 'E', 'M', 0, 0, 0, 'R', 0}));
  EXPECT_EQ(Bytes(0xC8008, 2), std::vector<uint8_t>(2, 0));  // no list after the revision
  // Offset 22h lies in the first 256 bytes, so the list fits both block sizes. Two modes and the
  // end mark take six bytes, up to 28h.
  for (bool vbe2 : {true, false}) {
    PrepareBuffer(vbe2);
    ControllerInformation();
    EXPECT_EQ(PointerAt(0x0E), Buffer + 0x22);
    EXPECT_EQ(WordAt(Buffer + 0x0E + 2), BufferSegment);
    EXPECT_EQ(Bytes(Buffer + 0x22, 6), (std::vector<uint8_t>{0x01, 0x01, 0x02, 0x01, 0xFF, 0xFF}));
    EXPECT_EQ(Bytes(Buffer + 0x28, 0x100 - 0x28), std::vector<uint8_t>(0x100 - 0x28, 0));
    EXPECT_EQ(PointerAt(0x1E), 0xC8006u);
  }
  // The caller writes over the list (a mode's information); the next call builds it again.
  Fill(Buffer, 256, 0x55);
  ControllerInformation();
  EXPECT_EQ(Bytes(Buffer + 0x22, 6), (std::vector<uint8_t>{0x01, 0x01, 0x02, 0x01, 0xFF, 0xFF}));
}

TEST(VbeControllerInformation, ModeListInsideTheBlockWithBufferPlacement) {
  // Offset 254 is FEh, so the one mode fills the last two bytes before 100h. Without an end mark,
  // a reader of the list takes the letters A and B as the next mode, 4241h.
  StartMachine(R"({"vbe": {"placement": "buffer", "oem_string": "AB", "mode_list": [1],
                           "mode_list_unterminated": true, "mode_list_buffer_offset": 254}})");
  PrepareBuffer(true);
  ControllerInformation();
  EXPECT_EQ(PointerAt(0x0E), Buffer + 0xFE);
  // The list runs on into the OEM data area, which holds the texts without it.
  EXPECT_EQ(Bytes(Buffer + 0xFE, 9), (std::vector<uint8_t>{0x01, 0x00, 'A', 'B', 0, 0, 0, 0, 0}));
  EXPECT_EQ(PointerAt(0x1E), Buffer + 0x105);
}

TEST(VbeControllerInformation, RawSignatureAndVersion) {
  StartMachine(R"({"vbe": {"signature_hex": "56455358", "version_major": 3,
                           "version_minor": "0x0"}})");
  PrepareBuffer(true);
  ControllerInformation();
  EXPECT_EQ(Bytes(Buffer, 6), (std::vector<uint8_t>{'V', 'E', 'S', 'X', 0, 3}));
}

TEST(VbeWithout, NoVbeBiosChangesNothing) {
  StartBuiltinMachine("vga");
  PrepareBuffer(true);
  // One register set serves all three functions: ES:DI is the buffer for 4F00h and 4F01h, CX the
  // mode for 4F01h and BX the mode for 4F02h. AX must come back unchanged too, so a caller never
  // sees the 004Fh success answer.
  RegisterSet in;
  in.es = BufferSegment;
  in.di = BufferOffset;
  in.cx = 0x101;
  in.bx = 0x101;
  for (uint16_t function : {0x4F00, 0x4F01, 0x4F02}) {
    in.ax = function;
    EXPECT_TRUE(SameRegisters(Raise(0x10, in), in)) << std::hex << function;
  }
  EXPECT_EQ(Bytes(Buffer, 4), TextBytes("VBE2"));
  EXPECT_EQ(Bytes(Buffer + 4, 508), std::vector<uint8_t>(508, 0xAA));
  EXPECT_FALSE(DisplayIsGraphics());
}

TEST(VbeModeInformation, WritesTheBlockOfAModeWithAnEntry) {
  StartMachine(R"({"vbe": {"mode_list": ["0x101", "0x102"], "modes": {
      "0x101": {"attributes": "0x9f", "bytes_per_line": 640, "x": 640, "y": 480,
                "memory_model": 4, "image_pages": 5, "bank_size": 64, "banks": 2,
                "char_w": 9, "char_h": 14, "planes": 4, "bpp": 15}}}})");
  PrepareBuffer(false);
  RegisterSet out = ModeInformation(0x101);
  EXPECT_EQ(out.ax, 0x004F);
  // Fields the profile leaves out stay zero. Words are stored low byte first: 640 is 0280h, giving
  // 80h 02h, and 480 is 01E0h, giving E0h 01h.
  std::vector<uint8_t> expected(256, 0);
  expected[0x00] = 0x9F;
  expected[0x10] = 0x80;
  expected[0x11] = 0x02;
  expected[0x12] = 0x80;
  expected[0x13] = 0x02;
  expected[0x14] = 0xE0;
  expected[0x15] = 0x01;
  expected[0x16] = 9;
  expected[0x17] = 14;
  expected[0x18] = 4;
  expected[0x19] = 15;
  expected[0x1A] = 2;
  expected[0x1B] = 4;
  expected[0x1C] = 64;
  expected[0x1D] = 5;
  EXPECT_EQ(Bytes(Buffer, 256), expected);
  EXPECT_EQ(MemoryByte(Buffer + 256), 0xAA);
}

TEST(VbeModeInformation, AListedModeWithoutAnEntryGetsNoAnswer) {
  StartMachine(R"({"vbe": {"mode_list": ["0x101", "0x102"], "modes": {"0x101": {}}}})");
  PrepareBuffer(false);
  // The registers are built here and not by ModeInformation, because the comparison needs the
  // input. Mode 102h is in the list, but only 101h has an entry under "modes", and the entry
  // decides.
  RegisterSet in;
  in.ax = 0x4F01;
  in.cx = 0x102;
  in.es = BufferSegment;
  in.di = BufferOffset;
  EXPECT_TRUE(SameRegisters(Raise(0x10, in), in));
  EXPECT_EQ(Bytes(Buffer, 512), std::vector<uint8_t>(512, 0xAA));
}

TEST(VbeModeInformation, RawBlockIsWrittenAsGiven) {
  std::string raw;
  // Each byte's value equals its offset, so a shifted, swapped or recomputed byte shows up at
  // once.
  for (int i = 0; i < 256; ++i) {
    char pair[3];
    std::snprintf(pair, sizeof pair, "%02x", i);
    raw += pair;
  }
  // The quotes just inside the ends of the two raw literals are the JSON quotes around the hex
  // digits.
  StartMachine(R"({"vbe": {"modes": {"0x13c": {"raw_hex": ")" + raw + R"("}}}})");
  PrepareBuffer(false);
  ModeInformation(0x13C);
  for (int i = 0; i < 256; ++i) ASSERT_EQ(MemoryByte(Buffer + i), i);
}

}  // namespace
}  // namespace pcsim
