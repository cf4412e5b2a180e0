#include "platform/host/base/device_writes.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace pcsim {

int WriteWhole(int device, const char* bytes, std::size_t count) {
  std::size_t written = 0;
  while (written < count) {
    ssize_t put = write(device, bytes + written, count - written);
    if (put > 0) {
      written += static_cast<std::size_t>(put);
      continue;
    }
    if (put == 0) return -1;
    if (errno == EINTR) continue;
    // A descriptor left non-blocking by someone else: wait until it takes
    // more, as a blocking one would.
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
      int refused = errno;
      pollfd ready = {device, POLLOUT, 0};
      if (poll(&ready, 1, -1) < 0 && errno != EINTR) return refused;
      continue;
    }
    return errno;
  }
  return 0;
}

std::string WriteFault(const std::string& what, int error) {
  return "cannot write " + what + ": " +
         (error < 0 ? std::string("nothing could be written") : std::strerror(error));
}

}  // namespace pcsim
