// The DOS fixture's profile packer: what it works out from a profile, and
// the profiles it refuses because the fixture could not answer them as the
// simulated PC does.
#include "tests/dos/fixture/pack_profile.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/dos/fixture/packed_profile.h"

namespace {

namespace pp = packed_profile;

// Joins the low byte at the given position and the high byte after it, so 22 00 reads as 22h.
// There is no bounds check, so both bytes must lie inside the vector.
uint16_t Word(const std::vector<uint8_t>& bytes, std::size_t at) {
  return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

// A fault from either step, reading the JSON or packing the profile, passes out of here as an
// exception, which the refusal test below depends on.
std::vector<uint8_t> Pack(const std::string& json) {
  return pcsim::PackMachineProfile(pcsim::ReadMachineProfile(json));
}

// The base says what the offset counts from. With a caller-buffer base these tests expect segment
// 0; with an absolute base, segment and offset are a full address.
struct Pointer {
  uint16_t base, offset, segment;
  bool operator==(const Pointer&) const = default;
};

// The records lie back to back, three words each, so the item number must follow the order of the
// enum below.
Pointer PointerOf(const std::vector<uint8_t>& packed, int item) {
  std::size_t at = pp::PointersAt + item * pp::PointerRecordBytes;
  return {Word(packed, at), Word(packed, at + 2), Word(packed, at + 4)};
}

// The buffer writes as (offset, length) pairs.
std::vector<std::pair<uint16_t, uint16_t>> BufferWrites(const std::vector<uint8_t>& packed) {
  std::vector<std::pair<uint16_t, uint16_t>> writes;
  std::size_t at = pp::HeaderBytes;
  // The count in the header ends the walk. Each write is an offset word, a length word and then
  // its data, so a text of 3 bytes moves the position on by 7.
  for (uint16_t i = 0; i < Word(packed, pp::BufferWriteCountAt); ++i) {
    writes.push_back({Word(packed, at), Word(packed, at + 2)});
    at += 4 + Word(packed, at + 2);
  }
  return writes;
}

enum { Oem, Vendor, Product, Revision, ModeList };

TEST(PackProfile, TheHeaderAndTheLengthsAgree) {
  std::vector<uint8_t> packed = Pack(R"({"keyboard_slots": 7, "video7": {}})");
  // Stops the test on a wrong size, before the fixed offsets below are read. An empty video7
  // section still yields one mode record.
  ASSERT_EQ(packed.size(), pp::HeaderBytes + pp::Video7ModeRecordBytes);
  EXPECT_EQ(std::string(packed.begin(), packed.begin() + 4), "ZTPP");
  EXPECT_EQ(Word(packed, pp::TotalBytesAt), packed.size());
  EXPECT_EQ(packed[pp::FeaturesAt], pp::HasVideo7);
  EXPECT_EQ(packed[pp::KeyboardSlotsAt], 7);
  EXPECT_EQ(packed[pp::Video7MemoryConfigAt], 0x84);
  EXPECT_EQ(Word(packed, pp::Video7ModeCountAt), 1);
}

TEST(PackProfile, ItemsInTheBufferArePointedToRelativeToIt) {
  std::vector<uint8_t> packed = Pack(R"({"vbe": {"placement": "buffer", "oem_string": "AB",
      "vendor_ptr": "0000:0000", "mode_list": ["0x101"], "controller_block_bytes": 256}})");
  EXPECT_EQ(Word(packed, pp::ControllerBlockBytesAt), 256);
  // "AB" and its terminator fill 100h to 102h, so the product starts at 103h. The empty product
  // and revision take one byte each, which puts the list at 105h. The vendor takes no room.
  EXPECT_EQ(PointerOf(packed, Oem), (Pointer{pp::CallerBufferPointer, 0x100, 0}));
  // A home without its item: a plain pointer, nothing written.
  EXPECT_EQ(PointerOf(packed, Vendor), (Pointer{pp::AbsolutePointer, 0, 0}));
  EXPECT_EQ(PointerOf(packed, Product), (Pointer{pp::CallerBufferPointer, 0x103, 0}));
  EXPECT_EQ(PointerOf(packed, ModeList), (Pointer{pp::CallerBufferPointer, 0x105, 0}));
  EXPECT_EQ(Word(packed, pp::FixedWriteCountAt), 0);
  EXPECT_EQ(BufferWrites(packed).size(), 4u);
}

TEST(PackProfile, TheListInTheBlockIsWrittenBeforeTheBufferLayout) {
  std::vector<uint8_t> packed = Pack(R"({"vbe": {"placement": "buffer",
      "mode_list": ["0x101", "0x105"], "mode_list_buffer_offset": "0x22"}})");
  EXPECT_EQ(PointerOf(packed, ModeList), (Pointer{pp::CallerBufferPointer, 0x22, 0}));
  std::vector<std::pair<uint16_t, uint16_t>> writes = BufferWrites(packed);
  ASSERT_EQ(writes.size(), 5u);
  // Two modes and the end word make 6 bytes. The list's own offset takes it out of the layout from
  // 100h, where the four texts follow as the other writes.
  EXPECT_EQ(writes[0], (std::pair<uint16_t, uint16_t>{0x22, 6}));
  EXPECT_EQ(writes[1].first, 0x100);
}

TEST(PackProfile, RomItemsAreWrittenOnceWhereTheyLie) {
  std::vector<uint8_t> packed =
      Pack(R"({"vbe": {"oem_string": "X", "mode_list_ptr": "D000:0010", "mode_list": []}})");
  EXPECT_EQ(PointerOf(packed, Oem), (Pointer{pp::AbsolutePointer, 0x8000, 0xC000}));
  // "X" takes two bytes from 8000h and the empty vendor and product one each, so the revision
  // lands at 8004h.
  EXPECT_EQ(PointerOf(packed, Revision), (Pointer{pp::AbsolutePointer, 0x8004, 0xC000}));
  EXPECT_EQ(PointerOf(packed, ModeList), (Pointer{pp::AbsolutePointer, 0x0010, 0xD000}));
  // The home's write first, then the four texts of the ROM layout.
  EXPECT_EQ(Word(packed, pp::FixedWriteCountAt), 5);
  // With no buffer writes, the fixed writes start right after the header, and the first word of
  // one is its segment.
  EXPECT_EQ(Word(packed, pp::HeaderBytes), 0xD000);
  EXPECT_TRUE(BufferWrites(packed).empty());
}

TEST(PackProfile, WhatTheFixtureCannotAnswerIsRefused) {
  std::string manyModes = R"({"vbe": {"modes": {)";
  for (int mode = 0x100; mode < 0x100 + 96; ++mode) {
    manyModes += (mode > 0x100 ? "," : "") + std::string("\"0x") + std::to_string(mode) + "\": {}";
  }
  manyModes += "}}}";
  const struct {
    std::string json, fault;
  } cases[] = {
      {R"({"vbe": {"oem_string": "A", "oem_string_ptr": "F000:FFF0"}})",
       "an item at F000:FFF0 does not lie within C800:0000-EFFF:000F, the only memory the DOS "
       "fixture may write under DOSBox"},
      {R"({"vbe": {"rom_address": "C000:7FFF"}})",
       "an item at C000:7FFF does not lie within C800:0000-EFFF:000F, the only memory the DOS "
       "fixture may write under DOSBox"},
      {R"({"vbe": {"mode_list": [], "mode_list_ptr": "1401:0002"}})",
       "an item at 1401:0002 does not lie within C800:0000-EFFF:000F, the only memory the DOS "
       "fixture may write under DOSBox"},
      // The header, 96 modes of 2 + 256 bytes, and the ROM layout's five
      // writes: four empty texts (6 + 1 bytes each) and the list (6 + 2).
      {manyModes, "the packed profile needs 24892 bytes; the DOS fixture holds 24576"},
  };
  // The address cases fall on both sides of the window: C000:7FFF is one byte below its start, and
  // F000:FFF0 is above its end. In the size case each mode costs 258 bytes, so 95 modes would
  // still be too many (24634) and 94 would fit (24376).
  for (const auto& bad : cases) {
    SCOPED_TRACE(bad.fault);
    try {
      Pack(bad.json);
      // Records the failure without leaving the loop, so the remaining cases still run.
      ADD_FAILURE() << "packed";
    } catch (const std::runtime_error& fault) {
      EXPECT_EQ(std::string(fault.what()), bad.fault);
    }
  }
}

}  // namespace
