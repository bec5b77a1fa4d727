/*
 * Checks ParseCommandLine by itself, without running the program. The words go in without the
 * program's name, and back come the options together with an error text, which is empty for an
 * accepted line. The tests therefore look at the error before they read the options. The first
 * operand is the catalogue, and those after it are objects, or patterns with --list.
 */
#include "mpc2dat/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mpc2dat {
namespace {

using Args = std::vector<std::string>;

// Takes the operands out from between the options: MPCORB.DAT is the catalogue, then Ceres, 433
// and --odd are objects in that order. The "--" itself is dropped, and only because of it does
// --odd count as an object and not as an unknown option.
TEST(CommandLine, OptionsAnywhereAndBothValueForms) {
  const ParsedCommandLine p =
      ParseCommandLine({"--equinox", "2027-01-01", "MPCORB.DAT", "--folder=/tmp/x", "Ceres",
                        "--force", "433", "--stdout", "--", "--odd"});
  ASSERT_EQ(p.error, "");
  const Options& o = p.options;
  EXPECT_EQ(o.catalogue, "MPCORB.DAT");
  EXPECT_EQ(o.objects, (Args{"Ceres", "433", "--odd"}));
  EXPECT_EQ(o.equinox.kind, EquinoxChoice::Kind::kDate);
  EXPECT_EQ(o.equinox.julianDay, 2461406.5);
  EXPECT_EQ(o.folder, "/tmp/x");
  EXPECT_FALSE(o.name);
  EXPECT_TRUE(o.force);
  EXPECT_TRUE(o.toStdout);
}

TEST(CommandLine, Defaults) {
  // A lone "-" is an operand, so it can stand as the catalogue's name.
  const ParsedCommandLine p = ParseCommandLine({"-", "1"});
  ASSERT_EQ(p.error, "");
  EXPECT_EQ(p.options.catalogue, "-");
  EXPECT_EQ(p.options.objects, (Args{"1"}));
  EXPECT_EQ(p.options.equinox.kind, EquinoxChoice::Kind::kEpoch);
  EXPECT_FALSE(p.options.folder);
  EXPECT_FALSE(p.options.force);
  EXPECT_FALSE(p.options.toStdout);
  // The value is a word of its own, so a blank inside it is kept.
  EXPECT_EQ(ParseCommandLine({"--name", "my ceres", "c", "1"}).options.name, "my ceres");
}

// Either option lifts the need for a catalogue and an object, which would be an error otherwise.
TEST(CommandLine, HelpAndVersionNeedNothingElse) {
  EXPECT_TRUE(ParseCommandLine({"--help"}).options.help);
  EXPECT_TRUE(ParseCommandLine({"x", "--version"}).options.version);
  EXPECT_EQ(ParseCommandLine({"--help"}).error, "");
}

// The texts lack the "mpc2dat: " that the program puts in front. Note that -f is no short form of
// --force, and that "--folder=" has a value, an empty one, so its error differs from that of
// --equinox as the last word, which has none.
TEST(CommandLine, UsageErrors) {
  struct Case {
    Args args;
    const char* error;
  } cases[] = {
      {{}, "no catalogue given"},
      {{"MPCORB.DAT"}, "no object given"},
      {{"--frobnicate", "c", "1"}, "unknown option '--frobnicate'"},
      {{"-f", "c", "1"}, "unknown option '-f'"},
      {{"c", "1", "--equinox"}, "option '--equinox' needs a value"},
      {{"--force=yes", "c", "1"}, "option '--force' takes no value"},
      {{"--equinox", "1700", "c", "1"},
       "--equinox '1700': not epoch, J2000, a year (2027.5) or a date (2027-03-15) from 1800 to "
       "2200"},
      {{"--name", "x", "c", "1", "2"}, "--name goes with one object only"},
      {{"--name", "a/b", "c", "1"}, "--name 'a/b': holds '/' or '\\'"},
      {{"--name", "sixteen chars___", "c", "1"},
       "--name 'sixteen chars___': longer than 15 characters"},
      {{"--folder=", "c", "1"}, "--folder: empty folder name"},
      {{"c", ""}, "an empty object"},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseCommandLine(c.args).error, c.error);
}

TEST(CommandLine, QuietListAndAnEmptyCatalogueName) {
  const ParsedCommandLine quiet = ParseCommandLine({"-q", "c", "1"});
  ASSERT_EQ(quiet.error, "");
  EXPECT_TRUE(quiet.options.quiet);
  EXPECT_TRUE(ParseCommandLine({"c", "--quiet", "1"}).options.quiet);
  EXPECT_FALSE(ParseCommandLine({"c", "1"}).options.quiet);

  // --list needs no pattern; the operands after the catalogue are patterns.
  const ParsedCommandLine all = ParseCommandLine({"--list", "CometEls.txt"});
  ASSERT_EQ(all.error, "");
  EXPECT_TRUE(all.options.list);
  EXPECT_EQ(all.options.catalogue, "CometEls.txt");
  EXPECT_TRUE(all.options.objects.empty());
  // Patterns are kept as typed and in their order.
  EXPECT_EQ(ParseCommandLine({"--list", "c", "halley", "1P"}).options.objects,
            (Args{"halley", "1P"}));

  // An empty word still counts as a catalogue given: {"--list", ""} is told apart from {"--list"}.
  // The same empty operand is called a pattern with --list and an object without it.
  const struct {
    Args args;
    const char* error;
  } cases[] = {
      {{"", "1"}, "an empty catalogue name"},
      {{"--list", ""}, "an empty catalogue name"},
      {{"--list"}, "no catalogue given"},
      {{"--list", "c", ""}, "an empty pattern"},
      {{"--list", "--stdout", "c"}, "--list goes with no --stdout, --name, --force or --folder"},
      {{"c", ""}, "an empty object"},
  };
  // The message reads args[0], so each row here needs at least one word; a row for the empty
  // command line belongs in UsageErrors, which does not read it.
  for (const auto& c : cases) EXPECT_EQ(ParseCommandLine(c.args).error, c.error) << c.args[0];
}

// Case does not matter for the keywords, nor for the J before a year: "j2027.5" is read as a date.
TEST(CommandLine, TheEquinoxWordsInAnyCase) {
  for (const char* word : {"J2000", "j2000"}) {
    const ParsedCommandLine p = ParseCommandLine({"--equinox", word, "c", "1"});
    ASSERT_EQ(p.error, "") << word;
    EXPECT_EQ(p.options.equinox.kind, EquinoxChoice::Kind::kJ2000) << word;
  }
  for (const char* word : {"epoch", "EPOCH", "Epoch"}) {
    const ParsedCommandLine p = ParseCommandLine({"--equinox", word, "c", "1"});
    ASSERT_EQ(p.error, "") << word;
    EXPECT_EQ(p.options.equinox.kind, EquinoxChoice::Kind::kEpoch) << word;
  }
  const ParsedCommandLine year = ParseCommandLine({"--equinox", "j2027.5", "c", "1"});
  ASSERT_EQ(year.error, "");
  EXPECT_EQ(year.options.equinox.kind, EquinoxChoice::Kind::kDate);
  // With a letter too many the word is refused; the test asks only that there is an error, not for
  // its wording.
  EXPECT_NE(ParseCommandLine({"--equinox", "J2000x", "c", "1"}).error, "");
}

}  // namespace
}  // namespace mpc2dat
