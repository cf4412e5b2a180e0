// VIDCAP end to end: the profile it writes for machines worked out by hand,
// what it asks, and that a capture of a capture is the capture again.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/run_program.h"
#include "e2e/terminal_run.h"
#include "support/handmade_rom.h"

namespace {

// VIDCAP always runs on the machine itself: its capture of a capture says
// nothing more.
[[maybe_unused]] const bool VidcapNotOnCapturesMark = NotOnCaptures("Vidcap.*");

const char* const RawMode103 =
    "1b000000000000000000000000000000000000000000000000000000000000000000000000000000000000e0000000"
    "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
    "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
    "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
    "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
    "000000000000000000000000000000000000000000";

// The "video_rom" member VIDCAP writes last for `image`, the ROM as it lies
// at C0000h: its length, its CRC-32, where INT 10h and 6Dh point, and its
// bytes, 32 a line in hex.
std::string VideoRomMember(const std::vector<uint8_t>& image, const std::string& int10,
                           const std::string& int6d) {
  char number[16];
  std::snprintf(number, sizeof number, "0x%lx",
                crc32(0, image.data(), static_cast<uInt>(image.size())));
  std::string member = "  \"video_rom\": {\n    \"bytes\": " + std::to_string(image.size()) +
                       ",\n    \"crc32\": \"" + number + "\",\n    \"int10_vector\": \"" + int10 +
                       "\",\n    \"int6d_vector\": \"" + int6d + "\",\n    \"hex\": [";
  for (std::size_t i = 0; i < image.size(); ++i) {
    if (i % 32 == 0) member += std::string(i == 0 ? "" : "\",") + "\n      \"";
    std::snprintf(number, sizeof number, "%02x", image[i]);
    member += number;
  }
  return member + "\"\n    ]\n  }\n";
}

struct CaptureCase {
  const char* what;
  std::string machine;
  std::string profile;  // "\n" line ends
};

const std::string NamedMode101 =
    R"("0x101": {"attributes": "0x9b", "bytes_per_line": 640, "x": 640, "y": 480, )"
    R"("char_w": 8, "char_h": 16, "planes": 1, "bpp": 8, "banks": 1, "memory_model": 0, )"
    R"("bank_size": 0, "image_pages": 0})";

TEST(Vidcap, WritesTheProfileOfTheMachine) {
  const CaptureCase cases[] = {
      {"no VESA BIOS, no Video7 adapter, a standard keyboard buffer", "vga",
       "{\n"
       "  \"_captured\": \"by VIDCAP from this PC's video BIOS: no VESA BIOS Extension\",\n"
       "  \"vbe\": null,\n"
       "  \"video7\": null,\n"
       "  \"keyboard_slots\": 15,\n"
       "  \"_video_rom\": \"not captured: no option ROM at C000:0000 (no 55AAh signature)\"\n"
       "}\n"},
      // The texts lie back to back from offset 100h of the buffer: "buffer"
      // placement; the list at 22h, before them: its offset. Mode 101h is
      // listed twice but asked once; 102h has no answer; 103h has a byte
      // outside the named fields (the frame buffer's address at 28h).
      {"texts in the caller's buffer, the list in the block", TestMachine("vidcap-buffer.json"),
       "{\n"
       "  \"_captured\": \"by VIDCAP from this PC's video BIOS: VBE 2.0, OEM string 'OEM "
       "\\\"Q\\\"'\",\n"
       "  \"vbe\": {\n"
       "    \"signature\": \"VESA\",\n"
       "    \"version_major\": 2,\n"
       "    \"version_minor\": 0,\n"
       "    \"oem_string\": \"OEM \\\"Q\\\"\",\n"
       "    \"capabilities\": \"0x1\",\n"
       "    \"total_memory_64k\": 16,\n"
       "    \"oem_software_major\": 0,\n"
       "    \"oem_software_minor\": 0,\n"
       "    \"vendor\": \"V\\u00e9\",\n"
       "    \"product\": \"P\",\n"
       "    \"revision\": \"R\",\n"
       "    \"mode_list\": [\n"
       "      \"0x101\", \"0x101\", \"0x103\", \"0x102\"\n"
       "    ],\n"
       "    \"placement\": \"buffer\",\n"
       "    \"mode_list_buffer_offset\": \"0x22\",\n"
       "    \"modes\": {\n"
       "      " +
           NamedMode101 +
           ",\n"
           "      \"0x103\": {\"raw_hex\": \"@RAW@\"}\n"
           "    }\n"
           "  },\n"
           "  \"video7\": {\n"
           "    \"memory_config\": \"0x83\",\n"
           "    \"current_mode\": \"0x66\",\n"
           "    \"modes\": {\n"
           "      \"0x66\": {\"x\": 640, \"y\": 400}\n"
           "    }\n"
           "  },\n"
           "  \"keyboard_slots\": 9,\n"
           "  \"_video_rom\": \"not captured: no option ROM at C000:0000 (no 55AAh signature)\"\n"
           "}\n"},
      // A VBE 1.2 BIOS: the VBE 2.0 texts are not read, their pointers are
      // kept bare. The OEM string stops at its segment's end after two
      // bytes; 512 bytes for every request is no default for VBE 1.2.
      {"VBE 1.2: items in ROM, an OEM string to the segment's end, a 512-byte block",
       TestMachine("vidcap-rom.json"),
       "{\n"
       "  \"_captured\": \"by VIDCAP from this PC's video BIOS: VBE 1.2, OEM string 'XY'\",\n"
       "  \"vbe\": {\n"
       "    \"signature\": \"VESA\",\n"
       "    \"version_major\": 1,\n"
       "    \"version_minor\": 2,\n"
       "    \"oem_string\": \"XY\",\n"
       "    \"oem_unterminated\": true,\n"
       "    \"capabilities\": \"0x0\",\n"
       "    \"total_memory_64k\": 16,\n"
       "    \"oem_software_major\": 0,\n"
       "    \"oem_software_minor\": 0,\n"
       "    \"mode_list\": [\n"
       "      \"0x100\", \"0x13c\"\n"
       "    ],\n"
       "    \"placement\": \"rom\",\n"
       "    \"oem_string_ptr\": \"E000:FFFE\",\n"
       "    \"vendor_ptr\": \"C000:8000\",\n"
       "    \"product_ptr\": \"C000:8001\",\n"
       "    \"revision_ptr\": \"C000:8002\",\n"
       "    \"mode_list_ptr\": \"C000:8003\",\n"
       "    \"controller_block_bytes\": 512,\n"
       "    \"modes\": {\n"
       "      \"0x100\": {\"attributes\": \"0x1b\", \"bytes_per_line\": 0, \"x\": 640, \"y\": 400, "
       "\"char_w\": 9, \"char_h\": 16, \"planes\": 4, \"bpp\": 4, \"banks\": 2, \"memory_model\": "
       "3, "
       "\"bank_size\": 64, \"image_pages\": 1}\n"
       "    }\n"
       "  },\n"
       "  \"video7\": null,\n"
       "  \"keyboard_slots\": 15,\n"
       "  \"_video_rom\": \"not captured: no option ROM at C000:0000 (no 55AAh signature)\"\n"
       "}\n"},
  };
  for (const CaptureCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::string profile = c.profile;
    std::size_t raw = profile.find("@RAW@");
    if (raw != std::string::npos) profile.replace(raw, 5, RawMode103);
    ProgramResult result = Launch(ProgramRun{"vidcap", {}, c.machine, "", false});
    EXPECT_EQ(Crlf(profile), result.out);
    EXPECT_EQ("", result.err);
    EXPECT_EQ(result.exitCode, 0);
  }
}

// The option ROM at C000:0000 as it lies there, here the bytes a profile's
// OEM string puts at that address: saved from its signature on for as many
// 512-byte blocks as its size byte says; without a signature, or with a
// size of 0, a note.
TEST(Vidcap, SavesTheVideoRom) {
  std::vector<uint8_t> oneBlock(512, 0);
  oneBlock[0] = 0x55;
  oneBlock[1] = 0xAA;
  oneBlock[2] = 1;
  oneBlock[3] = 'R';
  struct RomCase {
    const char* what;
    const char* bytes;  // at C000:0000, a zero byte after them
    std::string member;
  };
  const RomCase cases[] = {
      // The simulated PC's BIOS takes no vector: they are zeros there.
      {"one block", "55aa0152", VideoRomMember(oneBlock, "0000:0000", "0000:0000")},
      {"a size of 0", "55aa00",
       "  \"_video_rom\": \"not captured: the option ROM at C000:0000 declares 0 bytes\"\n"},
      {"no signature", "55ab01",
       "  \"_video_rom\": \"not captured: no option ROM at C000:0000 (no 55AAh "
       "signature)\"\n"},
  };
  for (const RomCase& c : cases) {
    SCOPED_TRACE(c.what);
    const TempFile machine(
        "vidcap_test_rom.json",
        std::string(R"({"vbe": {"oem_string_ptr": "C000:0000", "oem_string_hex": ")") + c.bytes +
            R"("}, "keyboard_slots": 1})");
    ProgramResult result = Launch(ProgramRun{"vidcap", {}, machine.Path(), "", false});
    std::size_t slots = result.out.find("  \"keyboard_slots\": 1,\r\n");
    ASSERT_NE(slots, std::string::npos) << result.out;
    EXPECT_EQ(result.out.substr(slots), Crlf("  \"keyboard_slots\": 1,\n" + c.member + "}\n"));
    EXPECT_EQ(result.exitCode, 0);
  }
}

// An unterminated list outside the buffer is read as SCRHUNT walks it: one
// round of its segment, 32768 words, here 8 modes and then the zeros of
// the segment, wrapping round to the list's start.
TEST(Vidcap, BoundsAnUnterminatedListAsTheProgramsDo) {
  ProgramResult result =
      Launch(ProgramRun{"vidcap", {}, TestMachine("probex-unterminated.json"), "", false});
  ASSERT_EQ(result.exitCode, 0);
  std::size_t start = result.out.find("\"mode_list\": [");
  std::size_t end = result.out.find(']', start);
  ASSERT_NE(start, std::string::npos);
  std::string list = result.out.substr(start, end - start);
  std::size_t entries = 0;
  for (std::size_t at = list.find("\"0x"); at != std::string::npos;
       at = list.find("\"0x", at + 1)) {
    ++entries;
  }
  EXPECT_EQ(entries, 32768u);
  EXPECT_NE(list.find("\"0x107\",\r\n      \"0x0\", \"0x0\""), std::string::npos);
  EXPECT_NE(result.out.find("\"mode_list_unterminated\": true"), std::string::npos);
  EXPECT_NE(
      result.out.find("\"oem_string\": \"ABCDEFGHIJKLMNOP\",\r\n    \"oem_unterminated\": true"),
      std::string::npos);
}

// Only questions, and their answers only into VIDCAP's own two buffers: no
// mode switch, no keystroke, no pixel.
TEST(Vidcap, OnlyAsks) {
  for (const char* machine : {"univbe", "video7"}) {
    SCOPED_TRACE(machine);
    ProgramResult result = Launch(ProgramRun{"vidcap", {}, machine, "", true});
    std::vector<std::string> trace = TraceLines(result.err);
    ASSERT_FALSE(trace.empty());
    for (const std::string& line : trace) {
      std::string call = line.substr(0, std::string("INT 10 AX=4F00").size());
      bool question = call == "INT 10 AX=4F00" || call == "INT 10 AX=4F01" ||
                      call == "INT 10 AX=6F00" || call == "INT 10 AX=6F04" ||
                      call == "INT 10 AX=6F07";
      EXPECT_TRUE(question) << line;
      if (call == "INT 10 AX=4F00") {
        EXPECT_NE(line.find("DI=4000 DS=0000 ES=1000 "), std::string::npos) << line;
      }
      if (call == "INT 10 AX=4F01") {
        EXPECT_NE(line.find("DI=4200 DS=0000 ES=1000 "), std::string::npos) << line;
      }
    }
    // Nothing left in the keyboard buffer, the display and the adapter as they were.
    EXPECT_EQ(result.err.find("left in the keyboard buffer"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("pcsim: display at exit: text 80x25\n"), std::string::npos);
    if (std::string(machine) == "video7") {
      EXPECT_NE(result.err.find("pcsim: video7 mode at exit: 03\n"), std::string::npos);
    }
  }
}

// A list naming more answered modes than VIDCAP keeps: the first 512, and
// a comment saying that more were left out.
TEST(Vidcap, KeepsTheFirst512ModesOfALongList) {
  std::string list;
  std::string modes;
  for (int i = 0; i < 600; ++i) {
    std::string mode = "\"0x" + std::to_string(1000 + i) + "\"";
    list += (i ? ", " : "") + mode;
    modes += (i ? ", " : "") + mode + ": {\"x\": " + std::to_string(i) + "}";
  }
  const TempFile profile("vidcap_test_long_list.json",
                         R"({"vbe": {"mode_list": [)" + list + R"(], "modes": {)" + modes + "}}}");
  ProgramResult result = Launch(ProgramRun{"vidcap", {}, profile.Path(), "", false});
  ASSERT_EQ(result.exitCode, 0);
  EXPECT_NE(result.out.find("\"0x1511\": {"), std::string::npos);
  EXPECT_EQ(result.out.find("\"0x1512\": {"), std::string::npos);
  EXPECT_NE(
      result.out.find("\"0x1511\": {\"attributes\": \"0x0\", \"bytes_per_line\": 0, \"x\": 511,"),
      std::string::npos);
  EXPECT_NE(result.out.find(
                "\"_more_modes\": \"not captured: the list names more modes than VIDCAP keeps\""),
            std::string::npos);
}

// A video ROM whose 4F00h and 4F01h copy pieces of a table into the
// caller's block, each piece after skipping bytes the BIOS leaves alone.
// The handler at C000:0040 takes the table at C000:0070 for 4F00h, at
// C000:00A0 for 4F01h (any mode); a piece is its skip, its length and its
// bytes, and a length of 0 ends the table:
//   cmp ax,4F00h; je 4Bh; cmp ax,4F01h; je 50h; iret
//   4Bh: mov si,0070h; jmp 53h
//   50h: mov si,00A0h
//   53h: push ds; push cs; pop ds; cld
//   57h: lodsw; test ah,ah; jz 68h; mov cl,al; mov ch,0; add di,cx;
//   mov cl,ah; rep movsb; jmp 57h
//   68h: pop ds; mov ax,004Fh; iret
// The OEM string "HM" lies at C000:01B0, its zero byte standing for the
// empty vendor, product and revision texts, and the list (101h, 10Dh) at
// C000:01B4.
struct Piece {
  uint8_t skip;
  std::vector<uint8_t> bytes;
};

std::vector<uint8_t> PiecesRom(const std::vector<Piece>& controller,
                               const std::vector<Piece>& mode) {
  std::vector<uint8_t> handler = {
      0x3D, 0x00, 0x4F, 0x74, 0x06, 0x3D, 0x01, 0x4F, 0x74, 0x06, 0xCF, 0xBE, 0x70, 0x00, 0xEB,
      0x03, 0xBE, 0xA0, 0x00, 0x1E, 0x0E, 0x1F, 0xFC, 0xAD, 0x84, 0xE4, 0x74, 0x0C, 0x88, 0xC1,
      0xB5, 0x00, 0x01, 0xCF, 0x88, 0xE1, 0xF3, 0xA4, 0xEB, 0xEF, 0x1F, 0xB8, 0x4F, 0x00, 0xCF};
  auto put = [&handler](std::size_t at, const std::vector<uint8_t>& bytes) {
    at -= handmade_rom::HandlerAt;
    if (handler.size() < at + bytes.size()) handler.resize(at + bytes.size(), 0);
    std::copy(bytes.begin(), bytes.end(), handler.begin() + static_cast<long>(at));
  };
  auto table = [](const std::vector<Piece>& pieces) {
    std::vector<uint8_t> bytes;
    for (const Piece& piece : pieces) {
      bytes.push_back(piece.skip);
      bytes.push_back(static_cast<uint8_t>(piece.bytes.size()));
      bytes.insert(bytes.end(), piece.bytes.begin(), piece.bytes.end());
    }
    bytes.push_back(0);
    bytes.push_back(0);
    return bytes;
  };
  put(0x70, table(controller));
  put(0xA0, table(mode));
  put(0x1B0, {'H', 'M', 0, 0, 0x01, 0x01, 0x0D, 0x01, 0xFF, 0xFF});
  EXPECT_LE(handler.size(), 0x1BAu - handmade_rom::HandlerAt);
  return handmade_rom::Image(handmade_rom::HooksVideo, handler);
}

// 00h-13h: "VESA", VBE 2.0, the OEM string, no capabilities, the list, 16
// blocks of 64 KB; 14h-15h (the OEM software revision) left alone; 16h-21h:
// the vendor, product and revision texts at the OEM string's zero byte. The
// reserved area from 22h is left alone, and so is the second half.
const std::vector<Piece> TextsAndList = {
    {0, {'V', 'E', 'S', 'A', 0x00, 0x02, 0xB0, 0x01, 0x00, 0xC0,
         0,   0,   0,   0,   0xB4, 0x01, 0x00, 0xC0, 0x10, 0x00}},
    {2, {0xB2, 0x01, 0x00, 0xC0, 0xB2, 0x01, 0x00, 0xC0, 0xB2, 0x01, 0x00, 0xC0}}};

// Any mode: attributes 1Bh, 640 x 480, one plane of 8 bits, one bank,
// packed pixels (memory model 4); zeros elsewhere.
std::vector<uint8_t> Mode101(std::size_t from, std::size_t to) {
  std::vector<uint8_t> block(256, 0);
  block[0x00] = 0x1B;
  block[0x12] = 0x80;
  block[0x13] = 0x02;
  block[0x14] = 0xE0;
  block[0x15] = 0x01;
  block[0x18] = 1;
  block[0x19] = 8;
  block[0x1A] = 1;
  block[0x1B] = 4;
  return std::vector<uint8_t>(block.begin() + static_cast<long>(from),
                              block.begin() + static_cast<long>(to));
}

const std::string Unwritten = "bytes the BIOS left unwritten (captured as zeros): ";
const std::string NamedMode =
    R"({"attributes": "0x1b", "bytes_per_line": 0, "x": 640, "y": 480, "char_w": 0, )"
    R"("char_h": 0, "planes": 1, "bpp": 8, "banks": 1, "memory_model": 4, "bank_size": 0, )"
    R"("image_pages": 0, "_unwritten": ")" +
    Unwritten + R"(10h-11h, 16h-17h"})";

// A BIOS that leaves bytes of its blocks as the caller had them: the
// profile keeps zeros there, and says where in each block's "_unwritten"
// note; the console (standard error here) names them, block by block,
// with nothing of it in the profile.
TEST(Vidcap, TellsWhatTheBiosLeftUnwritten) {
  // The bytes per line at 10h-11h and the character cell at 16h-17h left
  // alone.
  std::vector<uint8_t> image = PiecesRom(
      TextsAndList, {{0, Mode101(0x00, 0x10)}, {2, Mode101(0x12, 0x16)}, {2, Mode101(0x18, 256)}});
  handmade_rom::TemporaryFile rom(image);
  ProgramResult result = Launch(ProgramRun{"vidcap", {}, "rom:" + rom.Path(), "", false});
  EXPECT_EQ(result.err, "Controller information: " + Unwritten + "14h-15h, 22h-FFh\n" +
                            "Mode 101h information: " + Unwritten + "10h-11h, 16h-17h\n" +
                            "Mode 10Dh information: " + Unwritten + "10h-11h, 16h-17h\n");
  EXPECT_EQ(result.out,
            Crlf("{\n"
                 "  \"_captured\": \"by VIDCAP from this PC's video BIOS: VBE 2.0, OEM string "
                 "'HM'\",\n"
                 "  \"vbe\": {\n"
                 "    \"signature\": \"VESA\",\n"
                 "    \"version_major\": 2,\n"
                 "    \"version_minor\": 0,\n"
                 "    \"oem_string\": \"HM\",\n"
                 "    \"capabilities\": \"0x0\",\n"
                 "    \"total_memory_64k\": 16,\n"
                 "    \"oem_software_major\": 0,\n"
                 "    \"oem_software_minor\": 0,\n"
                 "    \"vendor\": \"\",\n"
                 "    \"product\": \"\",\n"
                 "    \"revision\": \"\",\n"
                 "    \"mode_list\": [\n"
                 "      \"0x101\", \"0x10d\"\n"
                 "    ],\n"
                 "    \"placement\": \"rom\",\n"
                 "    \"oem_string_ptr\": \"C000:01B0\",\n"
                 "    \"vendor_ptr\": \"C000:01B2\",\n"
                 "    \"product_ptr\": \"C000:01B2\",\n"
                 "    \"revision_ptr\": \"C000:01B2\",\n"
                 "    \"mode_list_ptr\": \"C000:01B4\",\n"
                 "    \"controller_block_bytes\": 256,\n"
                 "    \"_unwritten\": \"" +
                 Unwritten +
                 "14h-15h, 22h-FFh\",\n"
                 "    \"modes\": {\n"
                 "      \"0x101\": " +
                 NamedMode + ",\n      \"0x10d\": " + NamedMode +
                 "\n"
                 "    }\n"
                 "  },\n"
                 "  \"video7\": null,\n"
                 "  \"keyboard_slots\": 15,\n" +
                 VideoRomMember(image, "C000:0040", "0000:0000") + "}\n"));
  EXPECT_EQ(result.exitCode, 0);
  // Where both go to one place, each line of the console falls between two
  // lines of the profile.
  result = Launch(ProgramRun{"vidcap", {}, "rom:" + rom.Path(), "", false, {}, true});
  EXPECT_EQ(result.out.rfind("Controller information: " + Unwritten + "14h-15h, 22h-FFh\n{\r\n", 0),
            0u)
      << result.out;
  EXPECT_NE(result.out.find("    \"modes\": {\r\nMode 101h information: " + Unwritten +
                            "10h-11h, 16h-17h\n      \"0x101\": {"),
            std::string::npos)
      << result.out;
  EXPECT_NE(result.out.find("16h-17h\"},\r\nMode 10Dh information: " + Unwritten +
                            "10h-11h, 16h-17h\n      \"0x10d\": {"),
            std::string::npos)
      << result.out;

  // Every other byte from 20h to 30h left alone, then the rest of the block:
  // ten runs, eight a console line, all of them in the note.
  std::vector<Piece> sparse = {{0, Mode101(0x00, 0x20)}};
  for (int i = 0; i < 9; ++i) sparse.push_back({1, {0}});
  handmade_rom::TemporaryFile sparseRom(PiecesRom(TextsAndList, sparse));
  result = Launch(ProgramRun{"vidcap", {}, "rom:" + sparseRom.Path(), "", false});
  std::string lines;
  for (const char* mode : {"101h", "10Dh"}) {
    lines += std::string("Mode ") + mode + " information: " + Unwritten +
             "20h, 22h, 24h, 26h, 28h, 2Ah, 2Ch, 2Eh\n" + "Mode " + mode +
             " information: " + Unwritten + "30h, 32h-FFh\n";
  }
  EXPECT_EQ(result.err, "Controller information: " + Unwritten + "14h-15h, 22h-FFh\n" + lines);
  EXPECT_NE(result.out.find("\"image_pages\": 0, \"_unwritten\": \"" + Unwritten +
                            "20h, 22h, 24h, 26h, 28h, 2Ah, 2Ch, 2Eh, 30h, 32h-FFh\"}"),
            std::string::npos)
      << result.out;
  EXPECT_EQ(result.exitCode, 0);
}

std::string Capture(const std::string& machine) {
  ProgramResult result = Launch(ProgramRun{"vidcap", {}, machine, "", false});
  EXPECT_EQ(result.exitCode, 0) << machine << ": " << result.err;
  return result.out;
}

// Whatever VIDCAP writes, the reader takes; and the machine it describes
// answers VIDCAP as the captured one did.
TEST(Vidcap, ACaptureOfACaptureIsTheCapture) {
  std::vector<std::string> machines = {"default",      "univbe",       "vbe12",
                                       "vga",          "video7",       "dosbox-s3",
                                       "dosbox-vbe12", "dosbox-nolfb", "dosbox-vga"};
  // A ROM's capture holds the ROM, which lies at C0000h on the capture.
  machines.push_back(std::string("rom:") + ZT_SEABIOS_VGA_ROM);
  for (const auto& entry : std::filesystem::directory_iterator(ZT_TEST_MACHINES_DIR)) {
    if (entry.path().extension() == ".json") machines.push_back(entry.path().string());
  }
  for (const std::string& machine : machines) {
    SCOPED_TRACE(machine);
    std::string first = Capture(machine);
    const TempFile capture("vidcap_test_capture.json", first);
    EXPECT_EQ(Capture(capture.Path()), first);
  }
}

// ---- At a terminal, the profile going to a file ----------------------------

const std::string AskingVbe = "Asking the BIOS for its VESA controller information...";
const std::string AskingVideo7 = "Asking the BIOS about a Video7 adapter...";
const std::string ReadingRom = "Reading the video ROM...";
const std::string NoRom =
    "Video ROM not captured: no option ROM at C000:0000 (no 55AAh signature)\r\r\n";

// The progress lines as the terminal shows them, each written over the one
// before after blanking it, and the last blanked for what follows.
std::string InPlace(const std::vector<std::string>& lines) {
  std::string shown;
  for (const std::string& line : lines) {
    shown += line + "\r" + std::string(line.size(), ' ') + "\r";
  }
  return shown;
}

struct ScreenCase {
  const char* what;
  std::string machine;
  std::string shown;  // the terminal, CR LF as it shows the summary's line ends
};

// VIDCAP at a terminal with its output in a file: the terminal shows one
// line of what it is asking, rewritten in place, and then the summary; the
// console's lines about unwritten bytes stand on lines of their own
// between. The file gets exactly the capture.
TEST(VidcapAtATerminal, ShowsWhatItAsksAndASummaryWhileTheProfileGoesToAFile) {
  std::vector<uint8_t> image = PiecesRom(
      TextsAndList, {{0, Mode101(0x00, 0x10)}, {2, Mode101(0x12, 0x16)}, {2, Mode101(0x18, 256)}});
  handmade_rom::TemporaryFile rom(image);
  char crc[16];
  std::snprintf(crc, sizeof crc, "0x%lx", crc32(0, image.data(), static_cast<uInt>(image.size())));
  const ScreenCase cases[] = {
      {"no VESA BIOS, a Video7 adapter in text mode", "video7",
       InPlace({AskingVbe, AskingVideo7, ReadingRom}) +
           "VBE: none (no VESA BIOS Extension)\r\r\n"
           "Video7: mode 3h, 80 x 25\r\r\n"
           "Keyboard buffer: 15 keystrokes\r\r\n" +
           NoRom},
      // 101h listed twice, asked once; 102h without an answer.
      {"modes and a Video7 adapter", TestMachine("vidcap-buffer.json"),
       InPlace({AskingVbe, "Asking the BIOS about mode 101h...",
                "Asking the BIOS about mode 103h...", "Asking the BIOS about mode 102h...",
                AskingVideo7, ReadingRom}) +
           "VBE: 2.0, OEM string 'OEM \\\"Q\\\"'\r\r\n"
           "Modes captured: 2 of the 3 listed\r\r\n"
           "Video7: mode 66h, 640 x 400\r\r\n"
           "Keyboard buffer: 9 keystrokes\r\r\n" +
           NoRom},
      // The console's lines (standard error, here the terminal) come as
      // the blocks are asked, the progress line blanked for each.
      {"bytes left unwritten, the video ROM saved", "rom:" + rom.Path(),
       InPlace({AskingVbe}) + "Controller information: " + Unwritten + "14h-15h, 22h-FFh\r\n" +
           InPlace({"Asking the BIOS about mode 101h..."}) + "Mode 101h information: " + Unwritten +
           "10h-11h, 16h-17h\r\n" + InPlace({"Asking the BIOS about mode 10Dh..."}) +
           "Mode 10Dh information: " + Unwritten + "10h-11h, 16h-17h\r\n" +
           InPlace({AskingVideo7, ReadingRom}) +
           "VBE: 2.0, OEM string 'HM'\r\r\n"
           "Modes captured: 2 of the 2 listed\r\r\n"
           "Video7: none\r\r\n"
           "Keyboard buffer: 15 keystrokes\r\r\n"
           "Video ROM: " +
           std::to_string(image.size()) + " bytes, CRC-32 " + crc +
           "\r\r\n"
           "Blocks with bytes the BIOS left unwritten (captured as zeros): 3\r\r\n"},
  };
  for (const ScreenCase& c : cases) {
    SCOPED_TRACE(c.what);
    const TempFile output("vidcap_test_screen.json", "");
    TerminalSetting setting;
    setting.program = "vidcap";
    setting.machine = c.machine;
    setting.outputFile = output.Path();
    TerminalRun run(setting);
    ASSERT_TRUE(run.Started());
    int status = run.AwaitEnd();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(c.shown, run.Shown());
    EXPECT_EQ(Launch(ProgramRun{"vidcap", {}, c.machine, "", false}).out, FileText(output.Path()));
    EXPECT_TRUE(run.SettingsAsBefore());
  }
}

// A list naming more modes than VIDCAP keeps: the first 512 are asked
// about, and the summary counts every mode listed.
TEST(VidcapAtATerminal, CountsTheModesListedPastTheLastKept) {
  std::string list;
  std::string modes;
  for (int i = 0; i < 600; ++i) {
    std::string mode = "\"0x" + std::to_string(1000 + i) + "\"";
    list += (i ? ", " : "") + mode;
    modes += (i ? ", " : "") + mode + ": {\"x\": 1}";
  }
  const TempFile profile("vidcap_test_screen_list.json",
                         R"({"vbe": {"mode_list": [)" + list + R"(], "modes": {)" + modes + "}}}");
  const TempFile output("vidcap_test_screen.json", "");
  TerminalSetting setting;
  setting.program = "vidcap";
  setting.machine = profile.Path();
  setting.outputFile = output.Path();
  TerminalRun run(setting);
  ASSERT_TRUE(run.Started());
  // Read as it comes: more than the terminal holds.
  ASSERT_TRUE(run.AwaitOutput("Keyboard buffer: "));
  int status = run.AwaitEnd();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  const std::string& shown = run.Shown();
  std::size_t asked = 0;
  for (std::size_t at = shown.find("Asking the BIOS about mode "); at != std::string::npos;
       at = shown.find("Asking the BIOS about mode ", at + 1)) {
    ++asked;
  }
  EXPECT_EQ(asked, 512u);
  EXPECT_NE(shown.find("Asking the BIOS about mode 1511h...\r"), std::string::npos);
  EXPECT_NE(shown.find("\r\r\nModes captured: 512 of the 600 listed\r\r\n"), std::string::npos)
      << shown.substr(shown.size() > 400 ? shown.size() - 400 : 0);
  EXPECT_EQ(Launch(ProgramRun{"vidcap", {}, profile.Path(), "", false}).out,
            FileText(output.Path()));
}

// With the terminal as its output VIDCAP shows the profile alone, as the
// terminal shows a program's lines (CR LF for each line end).
TEST(VidcapAtATerminal, AsItsOutputShowsTheProfileAlone) {
  TerminalSetting setting;
  setting.program = "vidcap";
  setting.machine = "video7";
  TerminalRun run(setting);
  ASSERT_TRUE(run.Started());
  int status = run.AwaitEnd();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  std::string profile = Launch(ProgramRun{"vidcap", {}, "video7", "", false}).out;
  std::string shown;
  for (char c : profile) shown += c == '\n' ? std::string("\r\n") : std::string(1, c);
  EXPECT_EQ(shown, run.Shown());
}

// A profile that cannot be written ends the run before the screen tells
// of anything past it: the terminal shows what VIDCAP was asking when the
// write failed, then the fault on a line of its own, and no summary.
TEST(VidcapAtATerminal, OutputLostEndsBeforeTheSummary) {
  TerminalSetting setting;
  setting.program = "vidcap";
  setting.machine = "video7";
  setting.outputFile = "/dev/full";
  TerminalRun run(setting);
  ASSERT_TRUE(run.Started());
  int status = run.AwaitEnd();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 5) << status;
  EXPECT_EQ(AskingVbe + "\r\npcsim: cannot write standard output: No space left on device\r\n",
            run.Shown());
}

}  // namespace
