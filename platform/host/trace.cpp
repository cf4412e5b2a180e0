/*
 * Formats an interrupt call's registers before and after it, and the display's state at exit, as
 * text with upper-case hexadecimal numbers padded with zeros.
 */
#include "platform/host/trace.h"

#include <cstdio>

#include "platform/host/machine.h"

namespace pcsim {
namespace {

std::string RegisterText(const RegisterSet& registers) {
  // Ten fields of 7 characters and nine spaces make 79, so with the closing null 80 of the 96
  // bytes are used.
  char text[96];
  std::snprintf(text, sizeof text,
                "AX=%04X BX=%04X CX=%04X DX=%04X BP=%04X SI=%04X DI=%04X DS=%04X ES=%04X FL=%04X",
                registers.ax, registers.bx, registers.cx, registers.dx, registers.bp, registers.si,
                registers.di, registers.ds, registers.es, registers.flags);
  return text;
}

}  // namespace

std::string CallTraceLine(const CallRecord& call) {
  char vector[8];
  std::snprintf(vector, sizeof vector, "%02X", call.vector);
  return std::string("INT ") + vector + " " + RegisterText(call.in) + " -> " +
         RegisterText(call.out);
}

std::string ExitTraceLines() {
  std::string lines = "pcsim: display at exit: " + DisplayReport() + "\n";
  if (CurrentProfile().video7) {
    char mode[8];
    std::snprintf(mode, sizeof mode, "%02X", Video7CurrentMode());
    lines += std::string("pcsim: video7 mode at exit: ") + mode + "\n";
  }
  return lines;
}

}  // namespace pcsim
