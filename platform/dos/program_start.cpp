// The start of one DOS program, built for each: ZT_PROGRAM_ENTRY names the
// entry of its logic (RunScrhunt, ...: common/program.h).
#include "common/exit_codes.h"            // NormalEndExitCode
#include "common/platform.h"              // ExitProgram
#include "platform/dos/break_handlers.h"  // InstallBreakHandlers

void ZT_PROGRAM_ENTRY();

// Called by the start-up code (start.S) once the processor, the stack and
// the BSS are ready.
extern "C" [[noreturn]] void StartProgram() {
  InstallBreakHandlers();
  ZT_PROGRAM_ENTRY();
  ExitProgram(NormalEndExitCode);
}
