// What VIDCAP learns from the VESA BIOS Extension's controller information:
// how much of the caller's buffer each request fills, and where each text
// and the mode list lie, decided into the profile's placement keys.
#pragma once

#include <cstdint>

#include "common/buffer.h"
#include "common/registers.h"
#include "common/vbe_blocks.h"
#include "vidcap/unwritten_bytes.h"

// The caller's buffer for 4F00h, and the mode information block.
constexpr uint16_t ControllerBufferBytes = controller_block::Bytes;
constexpr uint16_t ModeBlockBytes = mode_info::Bytes;

// The items the controller block points to, in the order of the profile's
// layout.
enum VbeItemIndex : uint8_t { OemStringItem, VendorItem, ProductItem, RevisionItem, ModeListItem };
constexpr uint8_t VbeItemCount = controller_block::ItemPointerCount;

// Where an item goes in the profile.
enum class ItemHome : uint8_t {
  Layout,       // its place in the "buffer" layout from offset 100h
  InBlock,      // the mode list at mode_list_buffer_offset
  OwnAddress,   // a *_ptr override, the item written there
  BareAddress,  // a *_ptr override alone: nothing written there
};

struct CapturedItem {
  FarAddress At;
  bool Given = false;       // the profile gives its bytes (a text the programs read, the list)
  uint16_t Length = 0;      // bytes of a text, entries of the list (its FFFFh not counted)
  bool Terminated = false;  // a zero byte, or FFFFh, ends it within the bound
  ItemHome Home = ItemHome::BareAddress;
  bool InVidcapBuffer = false;  // it lies inside VIDCAP's own buffer
  // ... through the buffer's own segment, so its offset there holds for
  // any caller's buffer.
  bool BufferRelative = false;
  uint16_t BufferOffset = 0;  // its offset there (Layout, InBlock)
};

struct VbeCapture {
  bool Present = false;
  // How much a "VBE2" request fills (256 or 512 bytes), and a plain one.
  uint16_t Vbe2BlockBytes = controller_block::VbeOneBytes;
  uint16_t VesaBlockBytes = controller_block::VbeOneBytes;
  bool BufferPlacement = false;
  CapturedItem Items[VbeItemCount];
  // The bytes the "VBE2" answer left alone.
  UnwrittenBytes Unwritten;
};

// Asks 4F00h with "VESA" and with "VBE2" (each twice, over two fills, to see
// which bytes the BIOS writes); the "VBE2" answer over zeros stays in the
// buffer. Then reads the items as the programs bound them.
VbeCapture CaptureVbe(RealModeBuffer& Controller);
// Where the unwritten bytes of the "VBE2" answer are told from, up to the
// block's end: past the signature, whose "V" the request itself put there.
constexpr uint16_t ToldFrom = controller_block::SignatureLength;
