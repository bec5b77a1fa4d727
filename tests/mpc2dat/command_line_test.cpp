// mpc2dat's command line end to end: the lines it accepts and the ones it
// refuses, with the exact message on standard error and the exit status.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/process.h"

namespace {

using testsupport::CommandOptions;
using testsupport::CommandResult;
using testsupport::RunCommand;

const std::string kProgram = MPC2DAT_PROGRAM;
const std::string kCatalogue = std::string(REAL_CATALOGUES) + "/MPCORB-sample.DAT";

// The list is taken by value, so the program's name can go in front without touching the caller's
// row. Each run gets the same MPC2DAT_TODAY and a HOME that leads nowhere, whatever the caller's
// environment holds.
CommandResult Mpc2dat(std::vector<std::string> args) {
  args.insert(args.begin(), kProgram);
  // Every accepted line below prints instead of writing (--stdout, --list).
  return RunCommand(args,
                    CommandOptions().Env("MPC2DAT_TODAY=2020-06-01").Env("HOME=/nonexistent"));
}

// The whole of standard error for a refused line. The tests compare it for equality, so a second
// message or a missing hint fails them too.
std::string Usage(const std::string& error) {
  return "mpc2dat: " + error + "\nTry 'mpc2dat --help' for more information.\n";
}

// A refused line ends with status 2, prints nothing on standard output and tells one error, even
// where several hold. For example, --equinox soon --bogus with a catalogue alone has a bad
// equinox, an unknown option and no object, and only the equinox is told, since it comes first.
TEST(Mpc2datCommandLine, RefusedLines) {
  const std::string& cat = kCatalogue;
  const struct {
    std::vector<std::string> args;
    std::string error;  // the line after "mpc2dat: "
  } cases[] = {
      {{}, "no catalogue given"},
      {{"--stdout"}, "no catalogue given"},
      {{cat}, "no object given"},
      {{"", "1"}, "an empty catalogue name"},
      {{cat, ""}, "an empty object"},
      {{"--list", cat, ""}, "an empty pattern"},
      {{"--bogus", cat, "1"}, "unknown option '--bogus'"},
      {{"-x", cat, "1"}, "unknown option '-x'"},
      {{"--bogus=3", cat, "1"}, "option '--bogus' takes no value"},
      {{"--force=yes", cat, "1"}, "option '--force' takes no value"},
      {{"-q=1", cat, "1"}, "option '-q' takes no value"},
      {{"--help=1", cat, "1"}, "option '--help' takes no value"},
      {{cat, "1", "--name"}, "option '--name' needs a value"},
      {{cat, "1", "--equinox"}, "option '--equinox' needs a value"},
      {{"--folder=", cat, "1"}, "--folder: empty folder name"},
      {{"--name", "a/b", cat, "1"}, "--name 'a/b': holds '/' or '\\'"},
      {{"--equinox", "soon", cat, "1"},
       "--equinox 'soon': not epoch, J2000, a year (2027.5) or a date (2027-03-15) from 1800 to "
       "2200"},
      {{"--equinox=1799", cat, "1"},
       "--equinox '1799': not epoch, J2000, a year (2027.5) or a date (2027-03-15) from 1800 to "
       "2200"},
      // The first error is the one told.
      {{"--bogus", "--equinox", "soon", cat, "1"}, "unknown option '--bogus'"},
      {{"--equinox", "soon", "--bogus", cat},
       "--equinox 'soon': not epoch, J2000, a year "
       "(2027.5) or a date (2027-03-15) from 1800 to 2200"},
      {{"--list", "--stdout", cat}, "--list goes with no --stdout, --name, --force or --folder"},
      {{"--list", "--folder", "/tmp", cat},
       "--list goes with no --stdout, --name, --force or --folder"},
      {{"--name", "x", cat, "1", "2"}, "--name goes with one object only"},
      // A control byte is shown as \xHH.
      {{"--equinox", "a\x1b", cat, "1"},
       "--equinox 'a\\x1b': not epoch, J2000, a year (2027.5) or a date (2027-03-15) from 1800 "
       "to 2200"},
  };
  for (const auto& c : cases) {
    // Each word is quoted so that an empty one shows in a failure: the row {"", "1"} reads as ''
    // '1'.
    std::string arguments;
    for (const auto& a : c.args) arguments += " '" + a + "'";
    const CommandResult r = Mpc2dat(c.args);
    // r.exit is tested before it is read, so a run without an exit status fails the row and the
    // loop goes on.
    EXPECT_TRUE(r.exit && r.exit->Exited(2)) << arguments;
    EXPECT_EQ(r.out, "") << arguments;
    EXPECT_EQ(r.err, Usage(c.error)) << arguments;
  }
}

// Accepted means here that the line is no usage error: the status is not 2 and the hint to --help
// is absent. Another status that is not zero still passes, so these rows do not show that an
// object was found or printed.
TEST(Mpc2datCommandLine, AcceptedLines) {
  const std::string& cat = kCatalogue;
  // An empty outStart fits whatever is printed, as each string starts with the empty one. Only the
  // rows for --help and --version say something about the output, and "mpc2dat " leaves the
  // version number open.
  const struct {
    std::vector<std::string> args;
    std::string outStart;  // how standard output begins
  } cases[] = {
      {{"--help"}, "Usage: mpc2dat [OPTIONS] CATALOGUE OBJECT...\n"},
      {{"--version"}, "mpc2dat "},
      // --help and --version win over every usage error.
      {{"--bogus", "--help"}, "Usage: mpc2dat"},
      {{"--equinox", "soon", "--version"}, "mpc2dat "},
      {{"--help", "--version"}, "Usage: mpc2dat"},
      {{"--version", "--name"}, "mpc2dat "},
      {{"--stdout", cat, "1"}, ""},
      {{cat, "--stdout", "1"}, ""},
      {{cat, "1", "--stdout", "-q"}, ""},
      {{"--stdout", "--quiet", "--force", cat, "1"}, ""},
      {{"--stdout", "--equinox", "J2000", cat, "1"}, ""},
      {{"--stdout", "--equinox=2027-03-15", cat, "1"}, ""},
      {{"--stdout", "--name", "ceres", cat, "1"}, ""},
      {{"--stdout", "--name=ceres", cat, "1"}, ""},
      {{"--stdout", "--folder", "/tmp", cat, "1"}, ""},
      // After -- every word is an operand; a lone - is one too.
      {{"--stdout", "--", cat, "1"}, ""},
      {{"--list", cat}, ""},
      {{"--list", cat, "ceres"}, ""},
      {{"--list", "--", cat, "--force"}, ""},
      {{"--list", "-q", cat, "-"}, ""},
  };
  for (const auto& c : cases) {
    std::string arguments;
    for (const auto& a : c.args) arguments += " '" + a + "'";
    const CommandResult r = Mpc2dat(c.args);
    // The next line reads r.exit->code, so a run without an exit status has to end the test here.
    ASSERT_TRUE(r.exit) << arguments;
    // Standard error goes into the message because it names the reason for a line refused against
    // expectation.
    EXPECT_NE(r.exit->code, 2) << arguments << "\n" << r.err;
    EXPECT_EQ(r.err.find("Try 'mpc2dat --help'"), std::string::npos) << arguments << "\n" << r.err;
    EXPECT_TRUE(r.out.starts_with(c.outStart)) << arguments << "\n" << r.out;
  }
}

}  // namespace
