// mpceph's command line end to end: the lines it accepts and the ones it
// refuses, with the exact message on standard error and the exit status.

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "support/process.h"

namespace {

using testsupport::CommandOptions;
using testsupport::CommandResult;
using testsupport::RunCommand;

// Runs the built program once for each command line in two tables and judges it only by its exit
// status, standard output and standard error. Mpceph puts the program's path before the arguments
// and fixes the environment; the tests walk their tables and use Words to name the line that
// failed. Usage holds the text of a refusal in one place. The runs share only constants, so the
// order of the cases does not matter.
const std::string kProgram = MPCEPH_PROGRAM;
const std::string kCatalogue = std::string(MPCEPH_DATA) + "/catalogues/MPCORB-sample.DAT";

// Takes the arguments by value, so the insertion at the front changes a copy and the table of
// cases stays as written.
CommandResult Mpceph(std::vector<std::string> args) {
  args.insert(args.begin(), kProgram);
  // No configuration file: no default site.
  return RunCommand(args, CommandOptions()
                              .Env("MPCEPH_TODAY=2026-12-25")
                              .Env("XDG_CONFIG_HOME=/nonexistent")
                              .Timeout(testsupport::milliseconds(30000)));
}

// RefusedLines compares this text whole, newlines included, so a change in the program's wording
// must be made here too. AcceptedLines looks for the start of the second line to show that no
// usage error was told.
std::string Usage(const std::string& error) {
  return "mpceph: " + error + "\nTry 'mpceph --help' for more information.\n";
}

// The quotes keep an empty argument visible in a failure message; with no arguments the result is
// an empty string.
std::string Words(const std::vector<std::string>& args) {
  std::string words;
  for (const auto& a : args) words += " '" + a + "'";
  return words;
}

TEST(MpcephCommandLine, RefusedLines) {
  const std::string& cat = kCatalogue;
  const struct {
    std::vector<std::string> args;
    std::string error;  // the line after "mpceph: "
  } cases[] = {
      {{}, "no catalogue given"},
      {{"--csv"}, "no catalogue given"},
      {{cat}, "no object given"},
      {{"--bogus", cat, "1"}, "unknown option '--bogus'"},
      {{"--bogus=3", cat, "1"}, "unknown option '--bogus'"},
      {{"--csv=yes", cat, "1"}, "option '--csv' takes no value"},
      {{"--help=1", cat, "1"}, "option '--help' takes no value"},
      {{cat, "1", "--rows"}, "option '--rows' needs a value"},
      {{"--rows", "0", cat, "1"}, "--rows '0': not a number of rows from 1 to 100000"},
      {{"--rows=", cat, "1"}, "--rows '': not a number of rows from 1 to 100000"},
      {{"--step", "2w", cat, "1"},
       "--step '2w': not a step of whole days, hours or minutes (1d, 6h, 30m)"},
      {{"--from", "2027-02-29", cat, "1"},
       "--from '2027-02-29': not a date YYYY-MM-DD or YYYY-MM-DDTHH:MM from 1800 to 2200"},
      {{"--equinox", "B1950", cat, "1"}, "--equinox 'B1950': neither J2000 nor date"},
      {{"--sun-alt", "dusk", cat, "1"},
       "--sun-alt 'dusk': neither degrees from -90 to 90 nor civil, nautical or astronomical"},
      {{"--chart=", cat, "1"}, "--chart '': not a file name"},
      // The first error is the one told, and it wins over --help.
      {{"--rows", "0", "--bogus", cat, "1"}, "--rows '0': not a number of rows from 1 to 100000"},
      {{"--bogus", "--help"}, "unknown option '--bogus'"},
      {{"--version", "--rows", "x"}, "--rows 'x': not a number of rows from 1 to 100000"},
      {{"--site", "95,0", cat, "1"}, "--site: latitude 95 is out of range (-90 to 90)"},
  };
  for (const auto& c : cases) {
    const CommandResult r = Mpceph(c.args);
    // The exit status can be absent, so it is tested before it is read. EXPECT lets the remaining
    // lines run after one has failed.
    EXPECT_TRUE(r.exit && r.exit->Exited(2)) << Words(c.args);
    EXPECT_EQ(r.out, "") << Words(c.args);
    EXPECT_EQ(r.err, Usage(c.error)) << Words(c.args);
  }
}

TEST(MpcephCommandLine, AcceptedLines) {
  const std::string& cat = kCatalogue;
  const struct {
    std::vector<std::string> args;
    std::string outStart;  // how standard output begins
  } cases[] = {
      {{"--help"}, "Usage: mpceph [OPTIONS] CATALOGUE... OBJECT...\n"},
      {{"--version"}, "mpceph "},
      {{"--help", "--version"}, "Usage: mpceph"},
      {{"--version", "--help"}, "Usage: mpceph"},
      {{"--help", "--help", "-x"}, "Usage: mpceph"},
      {{"--two-body", "--rows", "1", "--csv", cat, "1"}, "designation,"},
      {{"--two-body", "--rows=1", "--csv", cat, "1"}, "designation,"},
      {{cat, "--csv", "1", "--rows", "1", "--two-body"}, "designation,"},
      {{"--csv", "--rows", "1", "--step=6h", "--from", "2027-01-15T21:30", "--equinox", "date",
        "--two-body", cat, "1"},
       "designation,"},
      {{"--csv", "--rows", "1", "--equinox=j2000", "--two-body", cat, "--", "1"}, "designation,"},
      {{"--csv", "--rows", "1", "--site", "50,8", "--refraction", "--dark-only", "--sun-alt",
        "civil", "--two-body", cat, "1"},
       "designation,"},
      // A word of one dash is an argument (here an object not found), as is
      // every word after --.
      {{"--csv", "--rows", "1", "--two-body", cat, "-q"}, ""},
      {{"--csv", "--rows", "1", "--two-body", cat, "1", "--", "--odd"}, "designation,"},
  };
  for (const auto& c : cases) {
    const CommandResult r = Mpceph(c.args);
    // The next check reads the exit status, so a run without one ends the test here.
    ASSERT_TRUE(r.exit) << Words(c.args);
    // Status 2 is the one RefusedLines demands. The check is not for 0, because a line can be well
    // formed and still name an object that is not found.
    EXPECT_NE(r.exit->code, 2) << Words(c.args) << "\n" << r.err;
    EXPECT_EQ(r.err.find("Try 'mpceph --help'"), std::string::npos) << Words(c.args) << "\n"
                                                                    << r.err;
    // An empty outStart matches any output, which leaves the '-q' case to the two checks above.
    EXPECT_TRUE(r.out.starts_with(c.outStart)) << Words(c.args) << "\n" << r.out;
  }
}

}  // namespace
