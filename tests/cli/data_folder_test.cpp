// Paths as a user writes them: the home directory as "~".

#include "cli/data_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace cli {
namespace {

TEST(ShownPath, TheHomeDirectoryAsTilde) {
  // HOME belongs to the whole process and each case overwrites it, so the value is copied into a
  // string first; the pointer from getenv may not survive a setenv.
  std::optional<std::string> saved;
  if (const char* home = std::getenv("HOME")) saved = home;
  // The home directory must match up to a folder boundary: "/home/anna2" begins with "/home/anna"
  // but stays whole.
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
    EXPECT_EQ(cli::ShownPath(c.path), c.shown) << c.home << " " << c.path;
  }
  // An unset HOME is not the same as an empty one, so it is removed again.
  if (saved) {
    ::setenv("HOME", saved->c_str(), 1);
  } else {
    ::unsetenv("HOME");
  }
}

}  // namespace
}  // namespace cli
