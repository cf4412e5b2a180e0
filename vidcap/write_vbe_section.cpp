/*
 * Turns a finished capture into one JSON object. Plain fields come straight out of the controller
 * block, while strings and the mode list come from the captured items, whose contents and
 * addresses are written in separate passes. The item index ties the passes together: it selects
 * both the captured item and its row of keys. The modes come last, and only they need the BIOS
 * again.
 */
#include "vidcap/write_vbe_section.h"

#include "common/console.h"  // EndLine
#include "vidcap/json_output.h"
#include "vidcap/write_modes.h"  // WriteModes

namespace {

struct ItemKeys {
  const char* Item;
  const char* Pointer;
  const char* Note;  // a comment beside a text the profile cannot mark as running on
};
// Rows are found by item index, so their order must match the item constants. The empty notes are
// never written: WriteItemContent handles those two items before it would use them.
constexpr ItemKeys Keys[VbeItemCount] = {
    {"oem_string", "oem_string_ptr", ""},
    {"vendor", "vendor_ptr", "_vendor_unterminated"},
    {"product", "product_ptr", "_product_unterminated"},
    {"revision", "revision_ptr", "_revision_unterminated"},
    {"mode_list", "mode_list_ptr", ""},
};

constexpr uint8_t EntriesPerLine = 8;

// An item with a bare address gets only its pointer, from WritePlacement.
bool ContentGiven(const CapturedItem& Item) {
  return Item.Home != ItemHome::BareAddress;
}

// Length counts words, not bytes. Entries 0, 8, 16 and so on start a new line, so ten entries make
// lines of eight and two; an empty list gives "[]".
void WriteListEntries(const CapturedItem& ModeList) {
  WriteRaw("[");
  for (uint16_t i = 0; i < ModeList.Length; ++i) {
    if (i > 0) WriteRaw(",");
    if (i % EntriesPerLine == 0) {
      EndLine();
      WriteRaw("      ");
    } else {
      WriteRaw(" ");
    }
    uint16_t Entry =
        PeekWord(ModeList.At.segment, static_cast<uint16_t>(ModeList.At.offset + 2 * i));
    WriteHex(Entry);
  }
  if (ModeList.Length > 0) {
    EndLine();
    WriteRaw("    ");
  }
  WriteRaw("]");
}

void WriteItemContent(const CapturedItem& Item, uint8_t Index) {
  if (!ContentGiven(Item)) return;
  WriteKey(Keys[Index].Item);
  if (Index == ModeListItem) {
    WriteListEntries(Item);
    if (!Item.Terminated) {
      WriteKey("mode_list_unterminated");
      WriteFlag(true);
    }
    return;
  }
  WriteMemoryText(Item.At, Item.Length);
  if (Item.Terminated) return;
  if (Index == OemStringItem) {
    WriteKey("oem_unterminated");
  } else {
    WriteKey(Keys[Index].Note);
  }
  WriteFlag(true);
}

void WritePlacement(const VbeCapture& Capture) {
  WriteKey("placement");
  WriteString(Capture.BufferPlacement ? "buffer" : "rom");
  for (uint8_t i = 0; i < VbeItemCount; ++i) {
    const CapturedItem& Item = Capture.Items[i];
    // This key is fixed, unlike the pointer keys below, so a second item with this home would
    // repeat it.
    if (Item.Home == ItemHome::InBlock) {
      WriteKey("mode_list_buffer_offset");
      WriteHex(Item.BufferOffset);
    } else if (Item.Home == ItemHome::OwnAddress || Item.Home == ItemHome::BareAddress) {
      WriteKey(Keys[i].Pointer);
      WriteFarAddress(Item.At);
      if (Item.InVidcapBuffer) {
        WriteKey(Text("_") + Text(Keys[i].Pointer) + Text("_note"));
        WriteString("points into VIDCAP's own buffer, not where the block lays items out");
      }
    }
  }
}

// The size the simulated BIOS writes unless told: 512 bytes for a "VBE2"
// request to a VBE 2.0 BIOS, else 256.
void WriteBlockBytes(const VbeCapture& Capture, uint8_t VersionMajor) {
  uint16_t Vbe2Default = VersionMajor >= 2 ? ControllerBufferBytes : ControllerBufferBytes / 2;
  // Both measured sizes must match before the key is left out. With version 2, 512 and 256 write
  // nothing; 512 and 512 write 512.
  if (Capture.Vbe2BlockBytes == Vbe2Default &&
      Capture.VesaBlockBytes == ControllerBufferBytes / 2) {
    return;
  }
  // The programs ask with "VBE2": that answer is the one to keep.
  WriteKey("controller_block_bytes");
  WriteNumber(Capture.Vbe2BlockBytes);
}

}  // namespace

void WriteVbeSection(const VbeCapture& Capture, const RealModeBuffer& Controller,
                     RealModeBuffer& ModeBlock) {
  using namespace controller_block;
  OpenObject();
  WriteKey("signature");
  WriteMemoryText(Controller.Address(), SignatureLength);
  WriteKey("version_major");
  WriteNumber(Controller.Byte(VersionMajor));
  WriteKey("version_minor");
  WriteNumber(Controller.Byte(VersionMinor));
  WriteItemContent(Capture.Items[OemStringItem], OemStringItem);
  WriteKey("capabilities");
  // The high word lies at +2: words 0001h and 0002h give 00020001h. It is widened before the
  // shift, as a 16-bit int would lose it.
  WriteHex(static_cast<uint32_t>(Controller.Word(Capabilities + 2)) << 16 |
           Controller.Word(Capabilities));
  WriteKey("total_memory_64k");
  WriteNumber(Controller.Word(TotalMemory));
  WriteKey("oem_software_major");
  WriteNumber(Controller.Byte(OemSoftwareMajor));
  WriteKey("oem_software_minor");
  WriteNumber(Controller.Byte(OemSoftwareMinor));
  // The OEM string is already written above; this covers the remaining items, the mode list among
  // them.
  for (uint8_t i = VendorItem; i < VbeItemCount; ++i) WriteItemContent(Capture.Items[i], i);
  WritePlacement(Capture);
  WriteBlockBytes(Capture, Controller.Byte(VersionMajor));
  if (Capture.Unwritten.AnyUnwritten(ToldFrom, Capture.Vbe2BlockBytes)) {
    WriteKey("_unwritten");
    WriteUnwrittenNote(Capture.Unwritten, ToldFrom, Capture.Vbe2BlockBytes);
  }
  // The list is read from memory again here while ModeBlock is refilled for each mode, so the two
  // must not overlap.
  WriteModes(Capture.Items[ModeListItem], ModeBlock);
  CloseObject();
}
