// mpcfind's command line end to end: the lines it accepts and the ones it
// refuses, with the exact message on standard error and the exit status.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/process.h"

namespace {

using testsupport::CommandOptions;
using testsupport::CommandResult;
using testsupport::RunCommand;

// Runs the built mpcfind once for each command line in two tables, one of lines it must refuse and
// one of lines it must accept. Mpcfind() starts each run with the sample catalogue on standard
// input and with no configuration file, so no default site can turn an error into a success. A
// refused line must give status 2, nothing on standard output and exactly the text that Usage()
// builds. An accepted one is judged only by how its output begins and by the absence of a usage
// error, because the results themselves are not the subject here.
const std::string kProgram = MPCFIND_PROGRAM;
const std::string kCatalogue = std::string(MPCFIND_DATA) + "/MPCORB-sample.DAT";
// The folder must not exist. Its path is also part of the expected messages about a missing site,
// which name the configuration file that was looked for.
const std::string kNoConfig = "/nonexistent/mpcfind-test-config";

// Standard input is the catalogue too.
CommandResult Mpcfind(std::vector<std::string> args) {
  args.insert(args.begin(), kProgram);
  // Read in binary and as a whole, so that a "-" on the command line gets the same bytes as the
  // file named by its path.
  std::ifstream in(kCatalogue, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  // No configuration file: no default site.
  return RunCommand(args, CommandOptions()
                              .Input(text.str())
                              .Env("XDG_CONFIG_HOME=" + kNoConfig)
                              .Timeout(testsupport::milliseconds(30000)));
}

// mpcfind tells its usage line between the error and the hint.
std::string Usage(const std::string& error) {
  // The refused lines are compared with this whole text, so a change to the usage line or the hint
  // in the program has to be made here as well.
  return "mpcfind: " + error +
         "\nUsage: mpcfind [OPTIONS] CATALOGUE...\n"
         "Try 'mpcfind --help' for more information.\n";
}

std::string Words(const std::vector<std::string>& args) {
  std::string words;
  // The quotes make an empty argument visible in a failure message: {"--", ""} is shown as '--'
  // ''.
  for (const auto& a : args) words += " '" + a + "'";
  return words;
}

TEST(MpcfindCommandLine, RefusedLines) {
  const std::string& cat = kCatalogue;
  // Numbers are tried just outside their range (1025 threads, a limit of 0, 180.5 degrees) and in
  // forms that a lenient parser would take, such as "+3", "2.5", "nan" and an empty value. Where
  // two things are wrong, the row fixes which one is told: --dec-min 95 with --dec-max 0 is
  // reported as out of range, not as being above the maximum.
  const struct {
    std::vector<std::string> args;
    std::string error;  // the line after "mpcfind: "
  } cases[] = {
      {{}, "no catalogue given"},
      {{"--csv"}, "no catalogue given"},
      {{"--", ""}, "an empty catalogue name"},
      {{"--bogus", cat}, "unknown option '--bogus'"},
      {{"--bogus=3", cat}, "unknown option '--bogus'"},
      {{"-x", cat}, "unknown option '-x'"},
      {{"--csv=yes", cat}, "option '--csv' takes no value"},
      {{"--two-body=", cat}, "option '--two-body' takes no value"},
      {{"--help=1", cat}, "option '--help' takes no value"},
      {{"--version=1", cat}, "option '--version' takes no value"},
      {{cat, "--limit"}, "option '--limit' needs a value"},
      {{"--date", "2027-02-29", cat},
       "--date '2027-02-29': not a date YYYY-MM-DD or YYYY-MM-DDTHH:MM from 1800 to 2200"},
      {{"--date=2201-01-01", cat},
       "--date '2201-01-01': not a date YYYY-MM-DD or YYYY-MM-DDTHH:MM from 1800 to 2200"},
      {{"--date", "2027-01-15T24:00", cat},
       "--date '2027-01-15T24:00': not a date YYYY-MM-DD or YYYY-MM-DDTHH:MM from 1800 to 2200"},
      {{"--brighter", "100", cat}, "--brighter '100': not a magnitude from -100 to 100"},
      {{"--brighter", "nan", cat}, "--brighter 'nan': not a magnitude from -100 to 100"},
      {{"--brighter=", cat}, "--brighter '': not a magnitude from -100 to 100"},
      {{"--elongation", "-1", cat}, "--elongation '-1': not an angle from 0 to 180"},
      {{"--elongation", "180.5", cat}, "--elongation '180.5': not an angle from 0 to 180"},
      {{"--dec-min", "-91", cat}, "--dec-min '-91': not a declination from -90 to 90"},
      {{"--dec-max", "1e3", cat}, "--dec-max '1e3': not a declination from -90 to 90"},
      {{"--dec-min", "10", "--dec-max", "0", cat}, "--dec-min is above --dec-max"},
      {{"--dec-min", "95", "--dec-max", "0", cat},
       "--dec-min '95': not a declination from -90 to 90"},
      {{"--sort", "name", cat},
       "--sort 'name': not mag, ra, dec, elongation, delta, best or hours"},
      {{"--limit", "0", cat}, "--limit '0': not a count of 1 or more"},
      {{"--limit", "+3", cat}, "--limit '+3': not a count of 1 or more"},
      {{"--limit", "2.5", cat}, "--limit '2.5': not a count of 1 or more"},
      {{"--equinox", "B1950", cat}, "--equinox 'B1950': not J2000 or date"},
      {{"--equinox", "j2000", cat}, "--equinox 'j2000': not J2000 or date"},
      {{"--jobs", "1025", cat}, "--jobs '1025': not a count of threads from 1 to 1024"},
      {{"--jobs", "0", cat}, "--jobs '0': not a count of threads from 1 to 1024"},
      // The first error is the one told, before the checks of the whole line.
      {{"--limit", "0", "--bogus", cat}, "--limit '0': not a count of 1 or more"},
      {{"--bogus", "--limit", "0"}, "unknown option '--bogus'"},
      {{"--jobs", "x"}, "--jobs 'x': not a count of threads from 1 to 1024"},
      // The site and the night.
      {{"--site", "95,10", cat}, "--site: latitude 95 is out of range (-90 to 90)"},
      {{"--site", "50", cat}, "--site: '50' is not LAT,LON or LAT,LON,HEIGHT"},
      {{"--site", "50,10", "--observatory", "B01", cat},
       "--site and --observatory: give one of them"},
      {{"--observatory", "245", cat},
       "--observatory: observatory code 245 (Spitzer Space Telescope) has no position on the "
       "Earth"},
      {{"--observatory", "500", "--chart", "x.svg", cat}, "--chart: 500 Geocentric has no horizon"},
      {{"--observatory", "500", "--alt-min", "10", cat},
       "--alt-min: 500 Geocentric has no horizon"},
      {{"--obscodes", "/nonexistent/ObsCodes.html", "--observatory", "B01", cat},
       "--observatory: no observatory codes in /nonexistent/ObsCodes.html: cannot be read"},
      {{"--alt-min", "30", cat},
       "--alt-min: needs a site (--site, --observatory or the configuration file " + kNoConfig +
           "/ephemeris/site)"},
      {{"--sort", "hours", cat},
       "--sort hours: needs a site (--site, --observatory or the configuration file " + kNoConfig +
           "/ephemeris/site)"},
      {{"--refraction", cat},
       "--refraction: needs a site (--site, --observatory or the configuration file " + kNoConfig +
           "/ephemeris/site)"},
      {{"--site", "50,10", "--date", "2027-01-15T21:30", "--chart", "a.svg", cat},
       "--chart: needs the night, not a --date with a time"},
      {{"--site", "50,10", "--date", "2027-01-15T21:30", "--sort", "best", cat},
       "--sort best: needs the night, not a --date with a time"},
      {{"--site", "50,10", "--date", "2027-01-15T21:30", "--hours-min", "1", cat},
       "--hours-min: needs the night, not a --date with a time"},
      {{"--sun-alt", "dusk", cat},
       "--sun-alt 'dusk': neither degrees from -90 to 90 nor civil, nautical or astronomical"},
      {{"--alt-min", "91", cat}, "--alt-min '91': not an altitude from -90 to 90"},
      {{"--hours-min", "-1", cat}, "--hours-min '-1': not a number of hours from 0 to 24"},
      {{"--moon-min", "200", cat}, "--moon-min '200': not an angle from 0 to 180"},
      {{"--chart=", cat}, "--chart '': not a file name"},
  };
  // The words of the line go with each check, since otherwise a failure would not tell which row
  // of the table it belongs to.
  for (const auto& c : cases) {
    const CommandResult r = Mpcfind(c.args);
    EXPECT_TRUE(r.exit && r.exit->Exited(2)) << Words(c.args);
    EXPECT_EQ(r.out, "") << Words(c.args);
    // Compared whole and not by its beginning, so that a second message after the first would be
    // noticed too.
    EXPECT_EQ(r.err, Usage(c.error)) << Words(c.args);
  }
}

TEST(MpcfindCommandLine, AcceptedLines) {
  const std::string& cat = kCatalogue;
  // Limits that belong to the range are here: an elongation of 0, declinations of -90 and 90, and
  // 1024 threads. --dec-min and --dec-max may both be 5, as only a minimum above the maximum is
  // refused. --help wins over --version in either order.
  const struct {
    std::vector<std::string> args;
    // For a list it is the first column name of the CSV heads, which does not depend on the
    // objects found.
    std::string outStart;  // how standard output begins
  } cases[] = {
      {{"--help"}, "Usage: mpcfind [OPTIONS] CATALOGUE...\n"},
      {{"--version"}, "mpcfind "},
      {{"--help", "--version"}, "Usage: mpcfind"},
      {{"--version", "--help"}, "Usage: mpcfind"},
      // --help and --version pass over the errors of the line.
      {{"--bogus", "--help"}, "Usage: mpcfind"},
      {{"--version", "--limit", "x"}, "mpcfind "},
      {{"--help", "--dec-min", "10", "--dec-max", "0"}, "Usage: mpcfind"},
      {{"--two-body", "--csv", "--date", "2027-01-15", cat}, "designation,"},
      {{"--two-body", "--csv", "--date=2027-01-15T21:30", cat}, "designation,"},
      {{cat, "--csv", "--limit", "1", "--two-body"}, "designation,"},
      {{"--csv", "--two-body", "--brighter=20", "--elongation", "0", "--dec-min", "-90",
        "--dec-max=90", "--sort", "delta", "--limit=2", "--equinox", "date", "--jobs", "1", cat},
       "designation,"},
      {{"--csv", "--two-body", "--sort=ra", "--equinox=J2000", "--jobs=1024", cat}, "designation,"},
      {{"--csv", "--two-body", "--dec-min", "5", "--dec-max", "5", cat}, "designation,"},
      // A word of one dash is standard input, as is every word
      // after -- a catalogue.
      {{"--csv", "--two-body", cat, "-"}, "designation,"},
      {{"--csv", "--two-body", "--", cat}, "designation,"},
      // The site and the night; code 500 without an option needing a site
      // is the geocentric list.
      {{"--csv", "--observatory", "500", cat}, "designation,"},
      {{"--csv", "--observatory=B01", "--date", "2026-12-25", "--sun-alt", "astronomical",
        "--alt-min", "10", "--hours-min=1", "--moon-min", "5", "--sort", "best", "--refraction",
        cat},
       "designation,"},
      {{"--csv", "--site=-33.5,-70.75,2500", "--date", "2026-12-25T03:00", "--moon-min=1", cat},
       "designation,"},
  };
  for (const auto& c : cases) {
    const CommandResult r = Mpcfind(c.args);
    // An ASSERT, because the next line reads the status and there is none to read if the program
    // did not exit. It also ends the test, so the rows after it are not tried.
    ASSERT_TRUE(r.exit) << Words(c.args);
    // Only the status of a refused line is ruled out. Any other passes, so a run that ends with 1
    // still counts as an accepted line.
    EXPECT_NE(r.exit->code, 2) << Words(c.args) << "\n" << r.err;
    // The hint is part of each usage error, so finding it would show that the line was refused,
    // whatever the status says.
    EXPECT_EQ(r.err.find("Try 'mpcfind --help'"), std::string::npos) << Words(c.args) << "\n"
                                                                     << r.err;
    EXPECT_TRUE(r.out.starts_with(c.outStart)) << Words(c.args) << "\n" << r.out;
  }
}

}  // namespace
