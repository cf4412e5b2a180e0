// The rules every machine profile keeps, whichever form it is read from
// (its JSON text, or the image a built-in profile is embedded as): the
// simulated BIOS and the DOS fixture's packer rely on them. Both readers
// call these once they hold the section; a broken rule throws ProfileFault
// naming the field as a profile file writes it
// ("vbe.mode_list_buffer_offset: the mode list needs ...").
#pragma once

#include <cstdint>
#include <string>

#include "platform/host/profile/machine_profile.h"

namespace pcsim {

// The keys that name each VBE item and its pointer override, in the order
// of VbeItem, and the flag that lets the OEM string or the mode list run on
// without its end (none for the other texts).
struct VbeItemKeys {
  const char* item;
  const char* pointer;
  const char* unterminated;
};
inline constexpr VbeItemKeys VbeItemKeyNames[VbeItemCount] = {
    {"oem_string", "oem_string_ptr", "oem_unterminated"},
    {"vendor", "vendor_ptr", nullptr},
    {"product", "product_ptr", nullptr},
    {"revision", "revision_ptr", nullptr},
    {"mode_list", "mode_list_ptr", "mode_list_unterminated"}};

// The keyboard buffer holds at least one keystroke, and its slots fit a byte.
constexpr uint32_t FewestKeyboardSlots = 1;
constexpr uint32_t MostKeyboardSlots = 255;

// 256 or 512 bytes; a reader calls it before the number is narrowed to
// the profile's field.
void CheckControllerBlockBytes(uint32_t bytes, const std::string& path);

// An item with a pointer of its own fits that pointer's segment; the mode
// list written into the caller's buffer has no pointer of its own and fits
// between the reserved area and its room's end; the items laid out fit
// their room (the OEM data area, or the segment of rom_address).
void CheckVbeRules(const VbeProfile& vbe, const std::string& path);
// The mode in force is one of the adapter's modes.
void CheckVideo7Rules(const Video7Profile& video7, const std::string& path);
// The number of keyboard slots.
void CheckKeyboardSlots(uint32_t slots, const std::string& path);

}  // namespace pcsim
