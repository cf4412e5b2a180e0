/*
 * Adds up the bytes of the items in a profile's layout and gives every item its far address,
 * walking them in VbeItem order.
 */
#include "platform/host/profile/vbe_layout.h"

namespace pcsim {

std::size_t VbeLaidOutBytes(const VbeProfile& vbe) {
  std::size_t bytes = 0;
  for (std::size_t i = 0; i < VbeItemCount; ++i) {
    if (vbe.InLayout(i)) bytes += vbe.items[i].bytes.size();
  }
  return bytes;
}

VbeItemAddresses LayVbeItemsOut(const VbeProfile& vbe, FarAddress start, FarAddress buffer) {
  VbeItemAddresses addresses;
  FarAddress next = start;
  for (std::size_t i = 0; i < VbeItemCount; ++i) {
    const VbeLayoutItem& item = vbe.items[i];
    if (item.home) {
      addresses[i] = *item.home;
      continue;
    }
    // An item that is neither in the layout nor at a home is taken for the mode list, so
    // modeListBufferOffset must be set.
    if (!vbe.InLayout(i)) {
      addresses[i] = {buffer.segment,
                      static_cast<uint16_t>(buffer.offset + *vbe.modeListBufferOffset)};
      continue;
    }
    addresses[i] = next;
    next.offset = static_cast<uint16_t>(next.offset + item.bytes.size());
  }
  return addresses;
}

}  // namespace pcsim
