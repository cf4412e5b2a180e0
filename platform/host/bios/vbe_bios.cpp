// The VESA BIOS Extension as the machine profile describes it.
#include <cstddef>
#include <optional>
#include <vector>

#include "common/bios_functions.h"
#include "common/vbe_blocks.h"
#include "platform/host/bios/vbe_bios.h"
#include "platform/host/bios/vbe_controller_head.h"
#include "platform/host/hardware/display.h"
#include "platform/host/hardware/memory.h"
#include "platform/host/profile/current_profile.h"
#include "platform/host/profile/vbe_layout.h"

namespace pcsim {
namespace {

using ItemAddresses = VbeItemAddresses;

// `addresses` runs parallel to `vbe.items`. Items that InLayout turns down are not written here,
// although ControllerBlock still stores a pointer for them.
void WriteLaidOutItems(const VbeProfile& vbe, const ItemAddresses& addresses) {
  for (std::size_t i = 0; i < VbeItemCount; ++i) {
    if (vbe.InLayout(i)) WriteFarBytes(addresses[i], vbe.items[i].bytes);
  }
}

// The offset goes first, then the segment, each low byte first: A000:1234 is stored as 34 12 00
// A0. PutWord does not grow the vector, so all four bytes from `at` must already lie inside the
// block.
void PutFarPointer(std::vector<uint8_t>& block, std::size_t at, FarAddress address) {
  PutWord(block, at, address.offset);
  PutWord(block, at + 2, address.segment);
}

// Reads what the caller left in the buffer, so it has to run before the answer is written over the
// same bytes.
bool BufferHoldsVbe2(FarAddress buffer) {
  static constexpr uint8_t Vbe2[] = {'V', 'B', 'E', '2'};
  for (uint16_t i = 0; i < controller_block::SignatureLength; ++i) {
    if (ReadFarByte(buffer, controller_block::Signature + i) != Vbe2[i]) return false;
  }
  return true;
}

std::vector<uint8_t> ControllerBlock(const VbeProfile& vbe, std::size_t bytes,
                                     const ItemAddresses& addresses) {
  // Zero-filled, so a field that neither the head nor the pointers set reads as 0. `bytes` must be
  // large enough to hold the last item pointer.
  std::vector<uint8_t> block(bytes, 0);
  PutControllerHead(vbe, block, 0);
  for (std::size_t i = 0; i < VbeItemCount; ++i) {
    PutFarPointer(block, controller_block::ItemPointers[i], addresses[i]);
  }
  return block;
}

}  // namespace

void PlaceVbeItems() {
  const std::optional<VbeProfile>& vbe = CurrentProfile().vbe;
  if (!vbe) return;
  for (const VbeLayoutItem& item : vbe->items) {
    // An item with a home of its own is written there whatever the placement is.
    if (item.home && item.given) WriteFarBytes(*item.home, item.bytes);
  }
  if (vbe->placement == VbePlacement::Rom) {
    // The ROM layout does not depend on the caller's buffer, so it is written once here. With
    // placement Buffer the items wait for a 4F00h call, which brings their address.
    WriteLaidOutItems(*vbe, LayVbeItemsOut(*vbe, vbe->romAddress, vbe->romAddress));
  }
}

// ES:DI = the caller's 512-byte buffer.
void ReturnVbeControllerInformation(const RegisterSet& in, RegisterSet& out) {
  const std::optional<VbeProfile>& vbe = CurrentProfile().vbe;
  // AX stays as loaded when there is no VBE, so the caller does not see the Answered value.
  if (!vbe) return;
  FarAddress buffer{in.es, in.di};
  // Both sides must agree on the larger block: a caller that put "VBE2" in the buffer still gets
  // the VBE 1 size from a profile of version 1.2. A size given by the profile itself overrides
  // either choice.
  bool extendedBlockAsked = BufferHoldsVbe2(buffer) && vbe->versionMajor >= 2;
  std::size_t blockBytes = vbe->controllerBlockBytes.value_or(
      extendedBlockAsked ? controller_block::Bytes : controller_block::VbeOneBytes);
  bool inBuffer = vbe->placement == VbePlacement::Buffer;
  // The offset is cut to 16 bits, so an area that starts past FFFFh wraps round within ES, as
  // real-mode addressing does.
  FarAddress layoutStart =
      inBuffer ? FarAddress{in.es, static_cast<uint16_t>(in.di + controller_block::OemDataArea)}
               : vbe->romAddress;
  ItemAddresses addresses = LayVbeItemsOut(*vbe, layoutStart, buffer);
  // The block goes out before the items. Its zero fill would wipe texts or a mode list already
  // placed inside it.
  WriteFarBytes(buffer, ControllerBlock(*vbe, blockBytes, addresses));
  // The list built inside the block, after the block is cleared.
  if (vbe->modeListBufferOffset) {
    std::size_t list = static_cast<std::size_t>(VbeItem::ModeList);
    WriteFarBytes(addresses[list], vbe->items[list].bytes);
  }
  if (inBuffer) WriteLaidOutItems(*vbe, addresses);
  out.ax = vbe_function::Answered;
}

// CX = the mode, ES:DI = a buffer of 256 bytes.
void ReturnVbeModeInformation(const RegisterSet& in, RegisterSet& out) {
  const std::optional<VbeProfile>& vbe = CurrentProfile().vbe;
  if (!vbe) return;
  auto mode = vbe->modes.find(in.cx);
  // A mode the profile does not list leaves both the buffer and AX untouched.
  if (mode == vbe->modes.end()) return;
  WriteFarBytes(FarAddress{in.es, in.di}, mode->second.data(), mode->second.size());
  out.ax = vbe_function::Answered;
}

// BX = the mode. Every mode number is accepted; a mode of the profile, or
// text mode 3, changes what the screen shows. A text mode's block gives its
// size in characters, and setting it clears the screen, as on a PC.
void SetVbeMode(const RegisterSet& in, RegisterSet& out) {
  const std::optional<VbeProfile>& vbe = CurrentProfile().vbe;
  if (!vbe) return;
  out.ax = vbe_function::Answered;
  // BX is looked up whole, with no bits masked off: 4101h matches only an entry stored under
  // 4101h.
  auto mode = vbe->modes.find(in.bx);
  if (mode == vbe->modes.end()) {
    // Reached only when the profile has no entry for text mode 3; an entry of its own supplies the
    // size instead.
    if (in.bx == video_function::StandardTextMode) ShowTextMode();
    return;
  }
  const ModeInfoBlock& block = mode->second;
  uint16_t width = BlockWord(block, mode_info::XResolution);
  uint16_t height = BlockWord(block, mode_info::YResolution);
  if ((BlockWord(block, mode_info::Attributes) & mode_attribute::GraphicsMode) != 0) {
    ShowGraphicsMode(in.bx, width, height, block[mode_info::BitsPerPixel]);
  } else {
    ShowTextMode(in.bx, width, height);
  }
}

}  // namespace pcsim
