/*
 * Builds the trace text and returns it; writing it out is left to the caller. A call's line joins
 * the registers going in and coming out, both through RegisterText, and has no newline at its end,
 * while the exit lines each bring their own.
 */
#include "platform/host/trace_lines.h"

#include <utility>

#include "platform/host/base/hex_text.h"
#include "platform/host/bios/video7_bios.h"  // Video7CurrentMode
#include "platform/host/hardware/display.h"  // DisplayReport
#include "platform/host/machine.h"

namespace pcsim {
namespace {

std::string RegisterText(const RegisterSet& registers) {
  // The order here is the order in the line. Each label but the first carries the space before it.
  const std::pair<const char*, uint16_t> shown[] = {
      {"AX=", registers.ax},     {" BX=", registers.bx}, {" CX=", registers.cx},
      {" DX=", registers.dx},    {" BP=", registers.bp}, {" SI=", registers.si},
      {" DI=", registers.di},    {" DS=", registers.ds}, {" ES=", registers.es},
      {" FL=", registers.flags},
  };
  std::string text;
  for (const auto& [name, value] : shown) text += name + HexText(value, 4);
  return text;
}

}  // namespace

std::string CallTraceLine(const CallRecord& call) {
  return "INT " + HexText(call.vector, 2) + " " + RegisterText(call.in) + " -> " +
         RegisterText(call.out);
}

std::string ExitTraceLines() {
  std::string lines = "pcsim: display at exit: " + DisplayReport() + "\n";
  if (CurrentProfile().video7) {
    lines += "pcsim: video7 mode at exit: " + HexText(Video7CurrentMode(), 2) + "\n";
  }
  return lines;
}

}  // namespace pcsim
