#include "platform/host/profile/vbe_layout.h"

namespace pcsim {

VbeItemAddresses LayVbeItemsOut(const VbeProfile& vbe, FarAddress start) {
  VbeItemAddresses addresses;
  FarAddress next = start;
  for (std::size_t i = 0; i < VbeItemCount; ++i) {
    const VbeLayoutItem& item = vbe.items[i];
    if (item.home) {
      addresses[i] = *item.home;
      continue;
    }
    addresses[i] = next;
    next.offset = static_cast<uint16_t>(next.offset + item.bytes.size());
  }
  return addresses;
}

}  // namespace pcsim
