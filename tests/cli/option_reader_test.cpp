// The shared reader of the command-line tools' options: the forms it takes,
// the errors it tells, and where the programs' rules differ.

#include "cli/option_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/exit_status.h"
#include "cli/option_values.h"

namespace cli {
namespace {

using Args = std::vector<std::string>;

// ReadCommandLine fills help and version itself, without an entry in kToyOptions, so an options
// type needs members of these names. The start value "none" tells a line without --rows from
// "--rows=", which stores an empty string.
struct Toy {
  bool quiet = false, force = false;
  std::string rows = "none";
  bool help = false, version = false;
};

// An empty result means the value was taken; any other text becomes the error of the line. The
// value is stored after the check, so a refused one leaves rows as it was.
std::string ReadRows(Toy& toy, std::string_view option, const std::string& value) {
  if (value == "bad") return BadValue(option, value, "not rows");
  toy.rows = value;
  return {};
}

// The short form is optional: --quiet can also be given as -q, while --force has no such form.
// --rows hands its value to ReadRows instead of setting a flag.
constexpr Option<Toy> kToyOptions[] = {
    Flag<Toy>("--quiet", &Toy::quiet, "-q"),
    Flag<Toy>("--force", &Toy::force),
    Valued<Toy>("--rows", ReadRows),
};

constexpr CommandLineRules kPlain{.program = "toy"};

CommandLine<Toy> Read(const Args& args, const CommandLineRules& rules = kPlain) {
  return ReadCommandLine<Toy>(args, kToyOptions, rules);
}

TEST(OptionReader, TheFormsOfALine) {
  // Each case states the complete result, so an option that wrongly changes a neighbour's field or
  // swallows an operand is noticed too.
  const struct {
    Args args;
    bool quiet, force;
    std::string rows;
    Args operands;
  } cases[] = {
      {{}, false, false, "none", {}},
      {{"a", "--quiet", "b"}, true, false, "none", {"a", "b"}},
      {{"-q", "--force"}, true, true, "none", {}},
      {{"--rows", "5", "a"}, false, false, "5", {"a"}},
      {{"--rows=5", "a"}, false, false, "5", {"a"}},
      {{"--rows="}, false, false, "", {}},
      {{"--rows=a=b"}, false, false, "a=b", {}},
      // A value is the next word whatever it is.
      {{"--rows", "--force"}, false, false, "--force", {}},
      {{"--rows", "1", "--rows", "2"}, false, false, "2", {}},
      // "-" and "" are operands; after "--" every word is.
      {{"-", "", "a"}, false, false, "none", {"-", "", "a"}},
      {{"--", "--force", "-q", "--"}, false, false, "none", {"--force", "-q", "--"}},
  };
  for (const auto& c : cases) {
    const CommandLine<Toy> line = Read(c.args);
    // The empty line has no first word, so it needs a label of its own.
    const std::string what = c.args.empty() ? "(none)" : c.args[0];
    EXPECT_EQ(line.error, "") << what;
    EXPECT_EQ(line.options.quiet, c.quiet) << what;
    EXPECT_EQ(line.options.force, c.force) << what;
    EXPECT_EQ(line.options.rows, c.rows) << what;
    EXPECT_EQ(line.operands, c.operands) << what;
  }
}

TEST(OptionReader, UsageErrorsUnderEachRule) {
  // Each rule set changes one setting against kPlain, so a difference in the result can be put
  // down to that setting. With singleDashOptions off, "-x" is no longer an error but an operand.
  // With unknownTakesNoValue on, "--bogus=1" is blamed for its value before its name.
  constexpr CommandLineRules kLongOnly{.program = "toy", .singleDashOptions = false};
  constexpr CommandLineRules kUnknownTakesNoValue{.program = "toy", .unknownTakesNoValue = true};
  // Here reading does not stop at --help: in "--help --rows bad" the bad value comes later on the
  // line and is still told.
  constexpr CommandLineRules kErrorsOverHelp{.program = "toy", .helpOverridesErrors = false};
  const struct {
    Args args;
    const CommandLineRules& rules;
    std::string error;
  } cases[] = {
      {{"--bogus"}, kPlain, "unknown option '--bogus'"},
      {{"--bogus=1"}, kPlain, "unknown option '--bogus'"},
      {{"--bogus=1"}, kUnknownTakesNoValue, "option '--bogus' takes no value"},
      {{"--bogus"}, kUnknownTakesNoValue, "unknown option '--bogus'"},
      {{"-x"}, kPlain, "unknown option '-x'"},
      {{"-x"}, kLongOnly, ""},  // an operand
      {{"--force=1"}, kPlain, "option '--force' takes no value"},
      {{"-q=1"}, kPlain, "option '-q' takes no value"},
      {{"--help=1"}, kPlain, "option '--help' takes no value"},
      {{"--version=1"}, kLongOnly, "option '--version' takes no value"},
      {{"a", "--rows"}, kPlain, "option '--rows' needs a value"},
      {{"--rows", "bad"}, kPlain, "--rows 'bad': not rows"},
      {{"--rows=bad"}, kPlain, "--rows 'bad': not rows"},
      // The first error is told.
      {{"--rows", "bad", "--bogus"}, kPlain, "--rows 'bad': not rows"},
      {{"--bogus", "--rows", "bad"}, kPlain, "unknown option '--bogus'"},
      // --help and --version pass over the errors, or do not.
      {{"--bogus", "--help"}, kPlain, ""},
      {{"--rows", "bad", "--version"}, kPlain, ""},
      {{"--bogus", "--help"}, kErrorsOverHelp, "unknown option '--bogus'"},
      {{"--help", "--rows", "bad"}, kErrorsOverHelp, "--rows 'bad': not rows"},
  };
  for (const auto& c : cases) {
    // The label uses the first word, so a case added to this table needs at least one argument.
    EXPECT_EQ(Read(c.args, c.rules).error, c.error) << c.args[0] << " " << c.rules.program;
  }
  // An empty error does not show where the word went; it must arrive among the operands and not be
  // lost.
  EXPECT_EQ(Read({"-x"}, kLongOnly).operands, Args{"-x"});
}

TEST(OptionReader, HelpAndVersion) {
  const CommandLine<Toy> both = Read({"a", "--version", "--help"});
  EXPECT_TRUE(both.options.help && both.options.version);
  EXPECT_EQ(both.operands, Args{"a"});
  // After "--" the word is an operand, so no help is asked for.
  EXPECT_FALSE(Read({"--", "--help"}).options.help);
  // Help must stay off here: were it set, it would override the error about the value, and
  // "--help=1" would pass as "--help".
  EXPECT_FALSE(Read({"--help=1"}).options.help);
}

TEST(OptionReader, TheTextOfAUsageError) {
  // With printableErrors the escape byte is written as the four characters \x1b; without it, as in
  // the next check, a tab goes out unchanged.
  EXPECT_EQ(UsageErrorText({.program = "mpc2dat", .printableErrors = true}, "--name 'a\x1b'"),
            "mpc2dat: --name 'a\\x1b'\nTry 'mpc2dat --help' for more information.\n");
  EXPECT_EQ(UsageErrorText({.program = "mpceph"}, "x\ty"),
            "mpceph: x\ty\nTry 'mpceph --help' for more information.\n");
  // The usage line stands between the message and the hint and has to bring its own newline.
  EXPECT_EQ(UsageErrorText({.program = "mpcfind", .usageLine = "Usage: mpcfind CATALOGUE...\n"},
                           "no catalogue given"),
            "mpcfind: no catalogue given\nUsage: mpcfind CATALOGUE...\nTry 'mpcfind --help' for "
            "more information.\n");
}

TEST(OptionReader, UsageStatusesFromTheTable) {
  for (const char* program : {"mpc2dat", "mpcfind", "mpceph"}) {
    EXPECT_EQ(UsageExitStatus(program), 2) << program;
  }
  // A name outside the table, such as "x", gets the general usage status and no error.
  for (const char* program : {"ephemeris", "cometephemeris", "planetguide", "cometguide", "x"}) {
    EXPECT_EQ(UsageExitStatus(program), kUsageExitStatus) << program;
  }
}

TEST(OptionValues, DigitsAndDates) {
  EXPECT_EQ(ReadDigits("0"), 0);
  // Nine digits are the most that are taken, which keeps the result within a 32-bit int;
  // 1000000000 would fit as well but is refused for its length. Signs and blanks are refused too.
  EXPECT_EQ(ReadDigits("999999999"), 999999999);
  for (const char* bad : {"", "1000000000", "-1", "+1", " 1", "1x", "1.0"}) {
    EXPECT_FALSE(ReadDigits(bad)) << bad;
  }
  const auto time = ReadDateAndTime("2024-02-29T23:59");
  ASSERT_TRUE(time);
  // The date is packed into one number: 2024 * 10000 + 2 * 100 + 29 = 20240229.
  EXPECT_EQ(time->year * 10000 + time->month * 100 + time->day, 20240229);
  EXPECT_EQ(time->hour * 60 + time->minute, 23 * 60 + 59);
  const auto date = ReadDateAndTime("1800-01-01");
  ASSERT_TRUE(date);
  // A date without a time means midnight.
  EXPECT_EQ(date->hour + date->minute, 0);
  EXPECT_TRUE(ReadDateAndTime("2200-12-31"));
  EXPECT_TRUE(ReadDateAndTime("2000-02-29"));
  // The years run from 1800 to 2200, both included. 1900 is no leap year while 2000 is one, so 29
  // February divides them. Apart from the dates out of range, the cases show that the form is
  // fixed: two digits for the month, hyphens, and after "T" a full hour and minute with a colon.
  for (const char* bad :
       {"1799-12-31", "2201-01-01", "2027-02-29", "1900-02-29", "2027-04-31", "2027-13-01",
        "2027-00-10", "2027-1-15", "2027/01/15", "2027-01-15T24:00", "2027-01-15T21:60",
        "2027-01-15 21:30", "2027-01-15T2130", "2027-01-15T", "+027-01-15"}) {
    EXPECT_FALSE(ReadDateAndTime(bad)) << bad;
  }
}

}  // namespace
}  // namespace cli
