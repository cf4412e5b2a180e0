#include "platform/host/console/standard_error.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "platform/host/console/console_device.h"

namespace pcsim {
namespace {

// Output written when the last line went to standard error, to standard
// output and to the terminal that mirrors it: none since means standard
// error's own line end already closed the line.
std::size_t OutputAtLastLine = static_cast<std::size_t>(-1);
std::size_t MirrorAtLastLine = static_cast<std::size_t>(-1);

// A terminal, or both redirected into one pipe or file.
bool SharesStandardError(int device) {
  struct stat output = {}, errors = {};
  if (fstat(device, &output) != 0 || fstat(STDERR_FILENO, &errors) != 0) return false;
  return output.st_dev == errors.st_dev && output.st_ino == errors.st_ino &&
         (output.st_rdev == errors.st_rdev);
}

// The screen's line is open, and standard error would go on it.
bool LeftOpen(const ConsoleScreen& screen, std::size_t atLastLine) {
  return screen.LineOpen() && screen.BytesWritten() != atLastLine &&
         SharesStandardError(screen.Device());
}

}  // namespace

void WriteStandardErrorLine(const std::string& line) {
  ConsoleScreen& screen = CurrentScreen();
  screen.Flush();
  const ConsoleScreen* mirror = screen.Mirror();
  if (LeftOpen(screen, OutputAtLastLine) ||
      (mirror != nullptr && LeftOpen(*mirror, MirrorAtLastLine))) {
    std::fputc('\n', stderr);
  }
  std::fprintf(stderr, "%s\n", line.c_str());
  std::fflush(stderr);
  OutputAtLastLine = screen.BytesWritten();
  if (mirror != nullptr) MirrorAtLastLine = mirror->BytesWritten();
}

void ReportOnStandardError(const std::string& message) {
  WriteStandardErrorLine("pcsim: " + message);
}

}  // namespace pcsim
