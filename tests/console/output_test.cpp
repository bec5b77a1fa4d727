// Writing to a file descriptor with the failure kept, the messages on
// standard error, and paths as a user writes them.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>

#include "console/cp437.h"
#include "cli/data_folder.h"
#include "cli/error_message.h"
#include "terminal/fd_output.h"

namespace console {
namespace {

// A pipe lets the test read back exactly the bytes that went through the descriptor.
TEST(FdOutput, WritesWhatIsFlushed) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  {
    terminal::FdOutput buffer(fds[1]);
    std::ostream out(&buffer);
    out << "Zeile " << 1 << '\n';
    out.flush();
    EXPECT_TRUE(out.good());
    EXPECT_EQ(buffer.error(), 0);
  }
  ::close(fds[1]);
  char got[32] = {};
  // "Zeile 1" and its line feed make 8 bytes. The zeroed array supplies the end mark that
  // EXPECT_STREQ needs.
  EXPECT_EQ(::read(fds[0], got, sizeof got), 8);
  EXPECT_STREQ(got, "Zeile 1\n");
  ::close(fds[0]);
}

// Every write to /dev/full fails with ENOSPC; a system without that device skips the test.
TEST(FdOutput, KeepsTheFirstFailure) {
  const int full = ::open("/dev/full", O_WRONLY);
  if (full < 0) GTEST_SKIP() << "no /dev/full";
  terminal::FdOutput buffer(full);
  std::ostream out(&buffer);
  // The short text stays in the buffer, so the failure can only show at the flush, which then also
  // turns the stream bad.
  out << "Tabelle";
  EXPECT_EQ(buffer.error(), 0) << "nothing written yet";
  out.flush();
  EXPECT_EQ(buffer.error(), ENOSPC);
  EXPECT_TRUE(out.bad());
  ::close(full);

  // Descriptor -1 is never open, so the write fails with EBADF, here without a flush being asked
  // for.
  terminal::FdOutput closed(-1);
  std::ostream none(&closed);
  none << std::string(5000, 'x');  // more than the buffer holds: written at once
  EXPECT_EQ(closed.error(), EBADF);
}

// The number is padded to three digits, as in 002. A case that brings its own reason shows that
// text; the others leave it out and get the wording that belongs to their number.
TEST(ErrorMessage, LinesInTheFormProgramWhatWhy) {
  EXPECT_EQ(WriteFailedLine("ephemeris", ENOSPC),
            "ephemeris: cannot write output: No space left on device\n");
  const struct {
    RunTimeError error;
    std::string line;
  } cases[] = {
      {{2, "~/daten/klein/nix.dat", "No such file or directory"},
       "ephemeris: Runtime error 002 at ~/daten/klein/nix.dat: No such file or directory\n"},
      {{106, "ReadReal"}, "ephemeris: Runtime error 106 at ReadReal: invalid number\n"},
      {{100, "ReadString"}, "ephemeris: Runtime error 100 at ReadString: input ended\n"},
      {{200, "MinorPlanetGeocentric"},
       "ephemeris: Runtime error 200 at MinorPlanetGeocentric: division by zero\n"},
      {{207, "X"}, "ephemeris: Runtime error 207 at X: invalid floating-point operation\n"},
      // The location is code page 437 on the screen, UTF-8 here.
      {{2, Utf8ToCp437("~/daten/klein/müller.dat"), "No such file or directory"},
       "ephemeris: Runtime error 002 at ~/daten/klein/müller.dat: No such file or directory\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(RuntimeErrorLine("ephemeris", c.error), c.line);
}

// The home directory is replaced only where a path component ends, so /home/anna2 stays whole
// under /home/anna. A slash at the end of HOME makes no difference, and a HOME of / shortens
// nothing.
TEST(ShownPath, TheHomeDirectoryAsTilde) {
  std::optional<std::string> saved;
  // The value is copied into a string because setenv below may invalidate the pointer from getenv.
  if (const char* home = std::getenv("HOME")) saved = home;
  const struct {
    const char* home;
    const char* path;
    const char* shown;
  } cases[] = {
      {"/home/anna", "/home/anna/daten/klein/ceres.dat", "~/daten/klein/ceres.dat"},
      {"/home/anna/", "/home/anna/daten/komet", "~/daten/komet"},
      {"/home/anna", "/home/anna", "~"},
      {"/home/anna", "/home/anna2/daten/klein", "/home/anna2/daten/klein"},
      {"/home/anna", "/srv/daten/klein", "/srv/daten/klein"},
      {"/", "/daten/klein", "/daten/klein"},
  };
  for (const auto& c : cases) {
    ::setenv("HOME", c.home, 1);
    // EXPECT lets the loop run on after a failure, so the code below still restores HOME for later
    // tests.
    EXPECT_EQ(ShownPath(c.path), c.shown) << c.home << " " << c.path;
  }
  if (saved) {
    ::setenv("HOME", saved->c_str(), 1);
  } else {
    ::unsetenv("HOME");
  }
}

}  // namespace
}  // namespace console
