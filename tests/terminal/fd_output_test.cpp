// Writing to a file descriptor with the first failure kept.

#include "terminal/fd_output.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <ostream>
#include <string>

namespace terminal {
namespace {

TEST(FdOutput, WritesWhatIsFlushed) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  {
    // The inner block ends the stream and the buffer while the descriptor is still open.
    terminal::FdOutput buffer(fds[1]);
    std::ostream out(&buffer);
    out << "Zeile " << 1 << '\n';
    out.flush();
    EXPECT_TRUE(out.good());
    EXPECT_EQ(buffer.error(), 0);
  }
  ::close(fds[1]);
  char got[32] = {};
  // Seven characters of "Zeile 1" and the newline make 8 bytes; the zeroed array ends the string
  // for the comparison below.
  EXPECT_EQ(::read(fds[0], got, sizeof got), 8);
  EXPECT_STREQ(got, "Zeile 1\n");
  ::close(fds[0]);
}

TEST(FdOutput, KeepsTheFirstFailure) {
  // On Linux this device opens normally but fails writes with ENOSPC, as a full disk would.
  const int full = ::open("/dev/full", O_WRONLY);
  if (full < 0) GTEST_SKIP() << "no /dev/full";
  terminal::FdOutput buffer(full);
  std::ostream out(&buffer);
  out << "Tabelle";
  EXPECT_EQ(buffer.error(), 0) << "nothing written yet";
  out.flush();
  EXPECT_EQ(buffer.error(), ENOSPC);
  EXPECT_TRUE(out.bad());
  ::close(full);

  // No open file has descriptor -1, so a write to it fails with EBADF.
  terminal::FdOutput closed(-1);
  std::ostream none(&closed);
  none << std::string(5000, 'x');  // more than the buffer holds: written at once
  EXPECT_EQ(closed.error(), EBADF);
}

}  // namespace
}  // namespace terminal
