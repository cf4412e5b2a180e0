#include "probex/find_mode_in_list.h"
#include "common/vbe.h"  // ModeListReader

bool FindModeInList(int32_t ModeValue, uint16_t ModeListSegment, uint16_t ModeListOffset) {
  // FFFFh closes the list before it could match anything.
  ModeListReader List(FarAddress{ModeListSegment, ModeListOffset});
  uint16_t ListEntry;
  while (List.Next(ListEntry)) {
    if (ListEntry == ModeValue) return true;
  }
  return false;
}
