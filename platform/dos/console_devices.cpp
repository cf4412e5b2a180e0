/*
 * Asks DOS once per handle what standard input and output are, keeps the answers, and derives from
 * them and one flag whether the screen gets a copy of the output.
 */
#include "platform/dos/console_devices.h"

#include <cstdint>

#include "common/platform.h"
#include "platform/dos/dos_calls.h"  // HandleDeviceInformation

namespace {

// Bits of the device information word of INT 21h 4400h.
constexpr uint16_t IsDevice = 0x0080;
constexpr uint16_t IsConsoleInput = 0x0001;
constexpr uint16_t IsConsoleOutput = 0x0002;
constexpr uint16_t IsNulDevice = 0x0004;

// Asked once: the redirections do not change while the program runs.
struct DeviceAnswer {
  bool asked;
  uint16_t information;
};
DeviceAnswer InputAnswer = {};
DeviceAnswer OutputAnswer = {};
bool OutputKeptOffScreen = false;

bool IsDeviceOfKind(DeviceAnswer& answer, uint16_t handle, uint16_t kindBit) {
  if (!answer.asked) {
    answer.information = HandleDeviceInformation(handle);
    answer.asked = true;
  }
  // For a file the low bits hold a drive number, so the kind bit counts only with IsDevice set:
  // 0002h is a file on drive C, not the console.
  return (answer.information & IsDevice) != 0 && (answer.information & kindBit) != 0;
}

}  // namespace

bool StandardInputIsConsole() {
  return IsDeviceOfKind(InputAnswer, StandardInput, IsConsoleInput);
}

bool StandardInputIsNulDevice() {
  return IsDeviceOfKind(InputAnswer, StandardInput, IsNulDevice);
}

bool StandardOutputIsConsole() {
  return IsDeviceOfKind(OutputAnswer, StandardOutput, IsConsoleOutput);
}

bool ScreenFollowsThePerson() {
  return StandardInputIsConsole() && !StandardOutputIsConsole();
}

bool ScreenShowsOutput() {
  return ScreenFollowsThePerson() && !OutputKeptOffScreen;
}

bool ConsoleKeepOutputOffScreen() {
  // Refused, with the flag false, when the output already goes to the console or the input does
  // not come from it.
  OutputKeptOffScreen = ScreenFollowsThePerson();
  return OutputKeptOffScreen;
}

bool ScreenKeptApart() {
  return OutputKeptOffScreen;
}
