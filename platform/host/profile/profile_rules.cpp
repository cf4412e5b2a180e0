/*
 * Checks a profile section already read into its structure and throws ProfileFault at the first
 * rule it finds broken; a section that passes is left unchanged. CheckVbeRules goes from single
 * values to sums: the block size, each item with its own pointer, the mode list in the caller's
 * buffer, then the total of the laid-out items. The checks share no state, and each is given a
 * path so that its fault can name the field.
 */
#include "platform/host/profile/profile_rules.h"

#include <cstddef>

#include "platform/host/base/hex_text.h"
#include "platform/host/profile/profile_fields.h"  // ProfileFault, FieldPath
#include "platform/host/profile/vbe_layout.h"

namespace pcsim {
namespace {

std::string RangeFault(uint32_t value, uint32_t lowest, uint32_t highest) {
  return std::to_string(value) + " is out of range (" + std::to_string(lowest) + "-" +
         std::to_string(highest) + ")";
}

// Only items with a home are measured here; the others are held to their room by the two checks
// that follow. Exactly 65536 bytes still passes.
void CheckItemsFitTheirSegments(const VbeProfile& vbe, const std::string& path) {
  for (std::size_t i = 0; i < VbeItemCount; ++i) {
    const VbeLayoutItem& item = vbe.items[i];
    if (item.home && item.bytes.size() > SegmentBytes) {
      throw ProfileFault(FieldPath(path, VbeItemKeyNames[i].item),
                         "is longer than the 64 KB segment of its pointer");
    }
  }
}

// The list inside the caller's buffer: from the reserved area up to the OEM
// data area ("buffer" placement) or the buffer's end ("rom"), and wholly
// inside that room, so 4F00h never writes past the caller's 512 bytes nor
// under the texts it lays out from 100h.
void CheckModeListInBuffer(const VbeProfile& vbe, const std::string& path) {
  if (!vbe.modeListBufferOffset) return;
  std::string offsetPath = FieldPath(path, "mode_list_buffer_offset");
  std::size_t offset = *vbe.modeListBufferOffset;
  std::size_t roomEnd = ModeListRoomEnd(vbe.placement);
  // Tested before the length, because roomEnd - offset below is unsigned and would wrap for an
  // offset past the end. The highest offset allowed is 255 with "buffer" and 511 with "rom".
  if (offset < controller_block::ReservedArea || offset >= roomEnd) {
    throw ProfileFault(offsetPath,
                       RangeFault(static_cast<uint32_t>(offset), controller_block::ReservedArea,
                                  static_cast<uint32_t>(roomEnd - 1)));
  }
  const VbeLayoutItem& list = vbe.Item(VbeItem::ModeList);
  // LayVbeItemsOut looks at home first, so with both given the offset would be silently ignored.
  if (list.home) {
    throw ProfileFault(offsetPath, "give mode_list_buffer_offset or mode_list_ptr, not both");
  }
  // With "buffer" and offset 240, 16 bytes remain: seven mode words and the end word fit, while an
  // eighth mode makes 18 bytes and is refused.
  if (offset + list.bytes.size() > roomEnd) {
    bool inBuffer = vbe.placement == VbePlacement::Buffer;
    throw ProfileFault(offsetPath, "the mode list needs " + std::to_string(list.bytes.size()) +
                                       " bytes, more than the " + std::to_string(roomEnd - offset) +
                                       " from there to offset " +
                                       (inBuffer ? "100h (placement \"buffer\")" : "200h") +
                                       " of the caller's buffer");
  }
}

void CheckLayoutFits(const VbeProfile& vbe, const std::string& path) {
  std::size_t bytes = VbeLaidOutBytes(vbe);
  if (vbe.placement == VbePlacement::Buffer && bytes > controller_block::OemDataAreaBytes) {
    throw ProfileFault(path, "the texts and the mode list need " + std::to_string(bytes) +
                                 " bytes, more than the 256 from offset 100h of the caller's "
                                 "buffer (placement \"buffer\")");
  }
  // LayVbeItemsOut keeps its running offset in 16 bits, so a longer layout would wrap and put
  // later items over earlier ones.
  if (bytes > SegmentBytes) {
    throw ProfileFault(path, "the texts and the mode list need " + std::to_string(bytes) +
                                 " bytes, more than the 64 KB segment of rom_address");
  }
}

}  // namespace

void CheckControllerBlockBytes(uint32_t bytes, const std::string& path) {
  if (!IsControllerBlockSize(bytes)) {
    throw ProfileFault(path, std::to_string(bytes) + " is neither 256 nor 512");
  }
}

void CheckVbeRules(const VbeProfile& vbe, const std::string& path) {
  if (vbe.controllerBlockBytes) {
    CheckControllerBlockBytes(*vbe.controllerBlockBytes, FieldPath(path, "controller_block_bytes"));
  }
  CheckItemsFitTheirSegments(vbe, path);
  CheckModeListInBuffer(vbe, path);
  CheckLayoutFits(vbe, path);
}

void CheckVideo7Rules(const Video7Profile& video7, const std::string& path) {
  // An empty mode table fails here whatever the current mode is.
  if (video7.modes.count(video7.currentMode) == 0) {
    throw ProfileFault(
        FieldPath(path, "current_mode"),
        "mode " + HexText(video7.currentMode, 2) + "h is not a key of " + FieldPath(path, "modes"));
  }
}

void CheckKeyboardSlots(uint32_t slots, const std::string& path) {
  if (slots < FewestKeyboardSlots || slots > MostKeyboardSlots) {
    throw ProfileFault(path, RangeFault(slots, FewestKeyboardSlots, MostKeyboardSlots));
  }
}

}  // namespace pcsim
