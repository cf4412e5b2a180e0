#include "platform/dos/console_devices.h"

#include <cstdint>

#include "platform/dos/dos_calls.h"  // HandleDeviceInformation

namespace {

// Bits of the device information word of INT 21h 4400h.
constexpr uint16_t IsDevice = 0x0080;
constexpr uint16_t IsConsoleInput = 0x0001;
constexpr uint16_t IsConsoleOutput = 0x0002;

enum class Answer : uint8_t { NotAsked, Yes, No };

// Asked once: the redirections do not change while the program runs.
Answer InputAnswer = Answer::NotAsked;
Answer OutputAnswer = Answer::NotAsked;

bool IsConsole(Answer& answer, uint16_t handle, uint16_t consoleBit) {
  if (answer == Answer::NotAsked) {
    uint16_t information = HandleDeviceInformation(handle);
    bool console = (information & IsDevice) != 0 && (information & consoleBit) != 0;
    answer = console ? Answer::Yes : Answer::No;
  }
  return answer == Answer::Yes;
}

}  // namespace

bool StandardInputIsConsole() {
  return IsConsole(InputAnswer, StandardInput, IsConsoleInput);
}

bool StandardOutputIsConsole() {
  return IsConsole(OutputAnswer, StandardOutput, IsConsoleOutput);
}

bool ScreenFollowsThePerson() {
  return StandardInputIsConsole() && !StandardOutputIsConsole();
}
