/*
 * Opens the path without blocking, checks on the open descriptor what kind of file it is, then
 * reads it in chunks up to the limit. A failure on the way sets `fault` and skips the rest, down
 * to the one close.
 */
#include "platform/host/base/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace pcsim {
namespace {

std::string CannotBeRead(int error) {
  return std::string("cannot be read (") + std::strerror(error) + ")";
}

}  // namespace

bool ReadRegularFile(const std::string& path, std::size_t most, std::string& bytes,
                     std::string& fault) {
  bytes.clear();
  // Without O_NONBLOCK, opening a named pipe waits until something writes
  // to it; with it, the open returns at once and the check below refuses it.
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    fault = CannotBeRead(errno);
    return false;
  }
  struct stat status = {};
  bool readable = fstat(fd, &status) == 0;
  if (!readable) {
    fault = CannotBeRead(errno);
  } else if (S_ISDIR(status.st_mode)) {
    // A directory can be opened for reading, so it is refused here with the error a read would
    // give.
    fault = CannotBeRead(EISDIR);
    readable = false;
  } else if (!S_ISREG(status.st_mode)) {
    fault = "is not a regular file";
    readable = false;
  }
  char chunk[65536];
  while (readable && bytes.size() <= most) {
    ssize_t got = read(fd, chunk, sizeof chunk);
    // A signal interrupted the read before any byte came: try again.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      fault = CannotBeRead(errno);
      readable = false;
    } else if (got == 0) {
      break;
    } else {
      // With `most` = 100, a first chunk of 500 bytes is cut to 101, which also ends the loop.
      std::size_t room = most + 1 - bytes.size();
      bytes.append(chunk,
                   static_cast<std::size_t>(got) < room ? static_cast<std::size_t>(got) : room);
    }
  }
  close(fd);
  return readable;
}

}  // namespace pcsim
