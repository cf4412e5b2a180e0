#include "platform/host/console/standard_error.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "platform/host/console/console.h"

namespace pcsim {
namespace {

// Output written when the last line went to standard error: none since
// means standard error's own line end already closed the line.
std::size_t OutputAtLastLine = static_cast<std::size_t>(-1);

// A terminal, or both redirected into one pipe or file.
bool OutputSharesStandardError() {
  struct stat output = {}, errors = {};
  if (fstat(STDOUT_FILENO, &output) != 0 || fstat(STDERR_FILENO, &errors) != 0) return false;
  return output.st_dev == errors.st_dev && output.st_ino == errors.st_ino;
}

}  // namespace

void WriteStandardErrorLine(const std::string& line) {
  ConsoleScreen& screen = CurrentScreen();
  screen.Flush();
  bool lineOpen = screen.LineOpen() && screen.BytesWritten() != OutputAtLastLine;
  if (lineOpen && OutputSharesStandardError()) std::fputc('\n', stderr);
  std::fprintf(stderr, "%s\n", line.c_str());
  std::fflush(stderr);
  OutputAtLastLine = screen.BytesWritten();
}

void ReportOnStandardError(const std::string& message) {
  WriteStandardErrorLine("pcsim: " + message);
}

}  // namespace pcsim
