// Every VGA ROM build Debian ships, on the ROM machine, held to what QEMU's
// PC answered on it (tests/rom_reference/, recorded by
// tools/qemu-reference/record.sh, or recorded again when the installed ROM
// or QEMU is not the recorded one): VIDCAP's capture of the ROM must carry
// the same controller block, texts and their addresses, mode list and
// mode information as the probe found on QEMU. A build the ROM machine
// cannot run is refused with one line naming what it needs.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "e2e/run_program.h"
#include "support/rom_reference.h"

namespace {

// A ROM is held to QEMU's answers on itself, not on its capture.
[[maybe_unused]] const bool RomReferenceNotOnCapturesMark =
    NotOnCaptures("RomReference.*:DebianBuilds/RomReference.*");

struct RomBuild {
  const char* name;     // the recording's file name, without ".txt"
  const char* refusal;  // null: runs; else the end of the one line
  // The bytes of the controller block the ROM leaves as the caller had
  // them, as VIDCAP names them; null: none.
  const char* unwritten = nullptr;
  friend void PrintTo(const RomBuild& build, std::ostream* os) { *os << build.name; }
};

std::string Hex(unsigned value, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*X", digits, value);
  return text;
}

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

unsigned HexNumber(const std::string& text) {
  return static_cast<unsigned>(std::stoul(text, nullptr, 16));
}

class RomReference : public testing::TestWithParam<RomBuild> {};

std::string RecordingPath(const std::string& name) {
  return std::string(ZT_ROM_REFERENCE_DIR) + "/" + name + ".txt";
}

// VIDCAP's capture of the ROM the recording names, held to it.
void ExpectCaptureOf(const RomBuild& build, const rom_reference::Recording& qemu) {
  SCOPED_TRACE(qemu.qemu);
  ProgramResult capture = Launch({"vidcap", {}, "rom:" + qemu.rom, "", false});
  ASSERT_EQ(capture.exitCode, 0) << capture.err;
  nlohmann::json vbe = nlohmann::json::parse(capture.out)["vbe"];
  ASSERT_TRUE(vbe.is_object()) << capture.out.substr(0, 200);
  const std::string heading = "bytes the BIOS left unwritten (captured as zeros): ";
  if (build.unwritten == nullptr) {
    EXPECT_EQ(capture.err, "");
    EXPECT_FALSE(vbe.contains("_unwritten"));
  } else {
    EXPECT_EQ(capture.err, "Controller information: " + heading + build.unwritten + "\n");
    EXPECT_EQ(vbe["_unwritten"], heading + build.unwritten);
  }
  const auto& field = qemu.fields;
  EXPECT_EQ(vbe["signature"], field.at("signature"));
  EXPECT_EQ(
      Hex(vbe["version_major"].get<unsigned>() * 256 + vbe["version_minor"].get<unsigned>(), 4),
      field.at("version"));
  EXPECT_EQ(HexNumber(vbe["capabilities"]), HexNumber(field.at("capabilities")));
  EXPECT_EQ(Hex(vbe["total_memory_64k"], 4), field.at("total_memory_64k"));
  EXPECT_EQ(Hex(vbe["oem_software_major"].get<unsigned>() * 256 +
                    vbe["oem_software_minor"].get<unsigned>(),
                4),
            field.at("oem_software"));
  // Each text as "segment:offset text".
  for (const auto& [key, name] :
       {std::pair{"oem", "oem_string"}, std::pair{"vendor", "vendor"},
        std::pair{"product", "product"}, std::pair{"revision", "revision"}}) {
    std::string pointer = std::string(name) + "_ptr";
    EXPECT_EQ(vbe[pointer].get<std::string>() + " " + vbe[name].get<std::string>(), field.at(key))
        << key;
  }
  // The list in the caller's block, at the offset QEMU's answer had.
  const std::string& list = field.at("mode_list");
  ASSERT_EQ(list.rfind("block+", 0), 0u) << list;
  EXPECT_EQ(HexNumber(vbe["mode_list_buffer_offset"]), HexNumber(list.substr(6)));
  std::vector<std::string> modes;
  for (const auto& mode : vbe["mode_list"]) modes.push_back(Hex(HexNumber(mode), 4));
  EXPECT_EQ(modes, qemu.modes);
  // Each mode's block, as far as the probe showed it.
  for (const auto& [mode, answer] : qemu.modeBlocks) {
    std::string head = answer.substr(5);
    char key[8];
    std::snprintf(key, sizeof key, "0x%x", HexNumber(mode));
    ASSERT_TRUE(vbe["modes"].contains(key)) << mode;
    EXPECT_EQ(Upper(vbe["modes"][key]["raw_hex"].get<std::string>().substr(0, head.size())), head)
        << "mode " << mode;
  }
}

TEST_P(RomReference, VidcapFindsWhatQemuGives) {
  const RomBuild& build = GetParam();
  rom_reference::Recording qemu = rom_reference::ReadOrRecord(RecordingPath(build.name));
  ASSERT_TRUE(qemu.read) << qemu.note;
  if (build.refusal != nullptr) {
    ProgramResult capture = Launch({"vidcap", {}, "rom:" + qemu.rom, "", false});
    EXPECT_EQ(capture.err, "pcsim: video ROM " + qemu.rom + ": " + build.refusal + "\n");
    EXPECT_EQ(capture.out, "");
    EXPECT_EQ(capture.exitCode, 2);
    return;
  }
  ExpectCaptureOf(build, qemu);
}

INSTANTIATE_TEST_SUITE_P(
    DebianBuilds, RomReference,
    testing::Values(RomBuild{"seabios-stdvga", nullptr}, RomBuild{"seabios-isavga", nullptr},
                    RomBuild{"seabios-vmware", nullptr}, RomBuild{"seabios-qxl", nullptr},
                    RomBuild{"seabios-virtio", nullptr}, RomBuild{"seabios-bochs-display", nullptr},
                    RomBuild{"seabios-ramfb", nullptr}, RomBuild{"seabios-cirrus", nullptr},
                    RomBuild{"seabios-ati", nullptr},
                    // The LGPL VGABios writes the block's fields and its list
                    // of 67 modes (and FFFFh) from 22h, or of 15 from 40h in
                    // the Cirrus build, and no other byte of the reserved area.
                    RomBuild{"lgpl-vgabios", nullptr, "AAh-FFh"},
                    RomBuild{"lgpl-vmware", nullptr, "AAh-FFh"},
                    RomBuild{"lgpl-qxl", nullptr, "AAh-FFh"},
                    RomBuild{"lgpl-cirrus", nullptr, "22h-3Fh, 60h-FFh"}),
    [](const testing::TestParamInfo<RomBuild>& info) {
      std::string name = info.param.name;
      for (char& c : name) c = c == '-' ? '_' : c;
      return name;
    });

// A ROM that is not the recorded one, as a newer Debian package brings:
// the standard VGA build with two bytes of its padding changed (its sum,
// which the ROM checks, kept). QEMU's answers on it are recorded on the
// spot and the capture held to those; the next run finds them kept.
TEST(RomReference, RecordsAgainForAnotherRom) {
  namespace fs = std::filesystem;
  const fs::path work =
      fs::temp_directory_path() / ("zt-rom-reference-" + std::to_string(getpid()));
  fs::remove_all(work);
  fs::create_directories(work);
  const std::string rom = (work / "vgabios-stdvga.bin").string();
  {
    std::ifstream in(ZT_SEABIOS_VGA_ROM, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 64u);
    std::size_t at = bytes.size() - 32;  // the zeros that pad the image to its 512-byte blocks
    ASSERT_EQ(bytes.substr(at, 2), std::string(2, '\0'));
    bytes[at] = 1;
    bytes[at + 1] = static_cast<char>(0xFF);
    std::ofstream(rom, std::ios::binary) << bytes;
  }
  const std::string kept = (work / "kept").string();
  rom_reference::Recording stored = rom_reference::Read(RecordingPath("seabios-stdvga"));
  rom_reference::Recording now =
      rom_reference::ReadOrRecord(RecordingPath("seabios-stdvga"), rom, kept);
  ASSERT_TRUE(now.read) << now.note;
  EXPECT_EQ(now.rom, rom);
  EXPECT_EQ(now.romHash, rom_reference::Sha256Of(rom));
  EXPECT_NE(now.romHash, stored.romHash);
  EXPECT_EQ(now.note.rfind("seabios-stdvga: the ROM " + rom + " (SHA-256 ", 0), 0u) << now.note;
  EXPECT_NE(now.note.find(": compared with a recording taken now from QEMU "), std::string::npos)
      << now.note;
  EXPECT_TRUE(fs::exists(kept + "/seabios-stdvga.txt"));
  ExpectCaptureOf(RomBuild{"seabios-stdvga", nullptr}, now);

  rom_reference::Recording again =
      rom_reference::ReadOrRecord(RecordingPath("seabios-stdvga"), rom, kept);
  ASSERT_TRUE(again.read) << again.note;
  EXPECT_NE(again.note.find(": held to the recording QEMU "), std::string::npos) << again.note;
  EXPECT_EQ(again.fields, now.fields);
  fs::remove_all(work);
}

// The LGPL VGABios's Banshee build has no QEMU device to be recorded on.
TEST(RomReference, RefusesTheBansheeBuild) {
  const std::string banshee = "/usr/share/vgabios/vgabios.banshee.bin";
  ProgramResult result = Launch({"probex", {}, "rom:" + banshee, "", false});
  EXPECT_EQ(result.err, "pcsim: video ROM " + banshee +
                            ": it is built for a 3dfx Banshee (PCI 121A:0003), which QEMU does "
                            "not have and the ROM machine does not emulate\n");
  EXPECT_EQ(result.exitCode, 2);
}

}  // namespace
