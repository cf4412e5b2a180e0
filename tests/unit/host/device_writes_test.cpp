#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <thread>

#include "platform/host/base/device_writes.h"

namespace pcsim {
namespace {

// Output left non-blocking by whoever started the program (a pipe here,
// filled long before the text is all in it) is waited on, not counted as
// failed.
TEST(WriteWhole, WaitsOnADescriptorLeftNonBlocking) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  ASSERT_EQ(fcntl(ends[1], F_SETFL, O_NONBLOCK), 0);
  const std::string text(1 << 20, 'x');  // many times what a pipe holds
  std::size_t received = 0;
  std::thread reader([&] {
    char chunk[4096];
    for (ssize_t got; (got = read(ends[0], chunk, sizeof chunk)) > 0;) {
      received += static_cast<std::size_t>(got);
    }
  });
  EXPECT_EQ(WriteWhole(ends[1], text.data(), text.size()), 0);
  close(ends[1]);
  reader.join();
  close(ends[0]);
  EXPECT_EQ(received, text.size());
}

TEST(WriteWhole, NamesTheErrorOfAWriteThatFails) {
  int full = open("/dev/full", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(full, 0);
  int error = WriteWhole(full, "x", 1);
  close(full);
  EXPECT_EQ(error, ENOSPC);
  EXPECT_EQ(WriteFault("standard output", error),
            "cannot write standard output: No space left on device");
  EXPECT_EQ(WriteFault("the terminal", -1), "cannot write the terminal: nothing could be written");
}

}  // namespace
}  // namespace pcsim
