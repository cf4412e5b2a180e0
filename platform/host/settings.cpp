/*
 * Checks the PCSIM_ variables of the process environment and gives the first fault as one line of
 * text. Names come before values: SettingsFault holds the raw environment against a fixed list,
 * and only when every name is known looks at the trace and picture values. TraceAsked reads the
 * trace value afresh and checks nothing itself.
 */
#include "platform/host/settings.h"

#include <unistd.h>  // environ

#include <cstddef>
#include <cstring>
#include <iterator>

#include "platform/host/base/environment.h"
#include "platform/host/console/terminal_traits.h"  // PictureStyleNamed
#include "platform/host/profile/shown_text.h"

namespace pcsim {
namespace {

constexpr const char* SettingNames[] = {"PCSIM_MACHINE", "PCSIM_PICTURE", "PCSIM_SCREENSHOTS",
                                        "PCSIM_TRACE", "PCSIM_TSR"};
constexpr const char* SettingPrefix = "PCSIM_";

bool IsSettingName(const std::string& name) {
  for (const char* known : SettingNames) {
    if (name == known) return true;
  }
  return false;
}

std::string SettingNameList() {
  std::string list;
  for (std::size_t i = 0; i < std::size(SettingNames); ++i) {
    // The first name gets no separator and the last gets " and ", so the list ends "PCSIM_TRACE
    // and PCSIM_TSR".
    list += i == 0 ? "" : i + 1 == std::size(SettingNames) ? " and " : ", ";
    list += SettingNames[i];
  }
  return list;
}

// "PCSIM_TRACE: "yes" is not a value it takes (...)"
std::string RefusedValue(const char* name, const std::string& takes) {
  return std::string(name) + ": \"" + ShownText(Environment(name)) +
         "\" is not a value it takes (" + takes + ")";
}

}  // namespace

std::string SettingsFault() {
  // environ itself can be null, as after clearenv().
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
    if (std::strncmp(*entry, SettingPrefix, std::strlen(SettingPrefix)) != 0) continue;
    std::string name = *entry;
    // An entry reads NAME=value; without a "=", find gives npos and the whole entry counts as the
    // name.
    name = name.substr(0, name.find('='));
    if (!IsSettingName(name)) {
      return ShownText(name) + ": the simulated PC has no such setting (it reads " +
             SettingNameList() + ")";
    }
  }
  std::string trace = Environment("PCSIM_TRACE");
  if (!trace.empty() && trace != "0" && trace != "1") {
    return RefusedValue("PCSIM_TRACE",
                        "1: a line on standard error for each interrupt call; 0 or empty: none");
  }
  if (!PictureStyleNamed(Environment("PCSIM_PICTURE"))) {
    return RefusedValue("PCSIM_PICTURE", "braille or cells; empty or unset: quadrant blocks");
  }
  return "";
}

bool TraceAsked() {
  return Environment("PCSIM_TRACE") == "1";
}

}  // namespace pcsim
