// The simulated PC as the unit tests and fuzz targets drive it: start a
// machine from a profile, give the program its command line and keys, run
// it to its end, then look at what it did (calls, memory, display,
// keyboard buffer, console output).
#pragma once

#include "platform/host/bios/keyboard_bios.h"  // the keyboard buffer
#include "platform/host/bios/video7_bios.h"    // the Video7 mode
#include "platform/host/call_log.h"            // CallLog
#include "platform/host/console/console_device.h"  // UseStringConsole, UseTypedStringConsole, ConsoleOutput
#include "platform/host/hardware/display.h"  // the display
#include "platform/host/machine.h"           // StartMachine, SetCommandTail, MemoryByte
#include "platform/host/program_exit.h"      // RunToEnd
