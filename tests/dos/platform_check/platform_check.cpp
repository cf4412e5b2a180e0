// A DOS program that checks the platform layer itself under DOSBox: the
// register record through INT, far memory, the real-mode arena and the
// console's files and devices. The command line names one check; each
// prints what it finds, so the transcript shows which one failed.
#include "common/console.h"
#include "common/platform.h"
#include "common/registers.h"

void RunRegisterChecks();
void RunMemoryChecks();
void RunBlockChecks();
void RunLineChecks();
void RunKeyChecks();
void RunKeyPollChecks();
void RunTypeAheadCheck();
void RunConsoleInputChecks();
void RunConsoleScreenCheck();
void RunStackCheck();
void RunLostHandleCheck(uint16_t handle);
void RunFaultsShownCheck();
void RunScreenRowsCheck();

// The entry its start calls (platform/dos/program_start.cpp).
void CheckPlatform() {
  Text check = WithoutTrailingBlanks(CommandLineText());
  if (check == "REGISTERS") return RunRegisterChecks();
  if (check == "MEMORY") return RunMemoryChecks();
  if (check == "BLOCK") return RunBlockChecks();
  if (check == "LINES") return RunLineChecks();
  if (check == "KEYS") return RunKeyChecks();
  if (check == "POLL") return RunKeyPollChecks();
  if (check == "TYPEAHEAD") return RunTypeAheadCheck();
  if (check == "CONSOLE") return RunConsoleInputChecks();
  if (check == "SCREEN") return RunConsoleScreenCheck();
  if (check == "STACK") return RunStackCheck();
  if (check == "LOSTOUTPUT") return RunLostHandleCheck(1);
  if (check == "LOSTCONSOLE") return RunLostHandleCheck(2);
  if (check == "FAULTS") return RunFaultsShownCheck();
  if (check == "ROWS") return RunScreenRowsCheck();
  PrintLine("unknown check: ", check);
  ExitProgram(1);
}
